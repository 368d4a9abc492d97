#pragma once

#include <memory>
#include <utility>

#include "platform/engine/core/animation_curve.h"
#include "platform/engine/core/component.h"
#include "platform/reactive/rx.h"
#include "src/rx/observable_ex.h"
#include "src/rx/tween/easings.h"
#include "src/rx/tween/rx_tween.h"

namespace Orvane::Utils::RxTweener {

// The shape every tweener family shares: a configured tween of one value type, played on the
// object it sits on when it is created or on request. A family fixes the value type, its default
// end points and how looping guards against empty passes; a concrete tweener says how a value is
// applied (Play).
template <typename Value>
class Tweener : public Engine::Component {
 public:
  Value from;
  Value to;
  Engine::AnimationCurve curve = DefaultCurve();
  bool pingPong = false;
  bool loop = false;
  float startDelay = 0.0f;
  float duration = 1.0f;
  bool playOnAwake = true;
  bool playNow = false;

  // from at once, from again after startDelay, then the tween (and back, and again, as set).
  Rx::Observable<Value> Tween() const {
    return Rx::Concat(std::vector<Rx::Observable<Value>>{
        Rx::Return(from), RxUtils::ObservableEx::Timer(startDelay) | Rx::Select([from = from](Rx::Unit) { return from; }),
        ComposeTween()});
  }

  // The curve squeezed into 0..1: t maps to the curve at t times its last key's time.
  static easings::Easing CurveToFunction(const Engine::AnimationCurve& curve) {
    const float end = curve.keys().empty() ? 0.0f : curve.keys().back().time;
    return [curve, end](float t) { return curve.Evaluate(end * t); };
  }

  virtual Rx::Observable<Rx::Unit> Play() = 0;

 protected:
  // bindAwakePlayToLifetime: the play started when the component is created is also ended when
  // the component is destroyed, even after later plays replaced it.
  Tweener(Value defaultFrom, Value defaultTo, Rx::RepeatGuard loopGuard, bool bindAwakePlayToLifetime)
      : from(std::move(defaultFrom)),
        to(std::move(defaultTo)),
        loopGuard_(loopGuard),
        bindAwakePlayToLifetime_(bindAwakePlayToLifetime) {}

  void Awake() override {
    if (!playOnAwake) return;
    StartPlay();
    if (bindAwakePlayToLifetime_) awakePlay_ = _playDisposable;
  }

  void Update() override {
    if (!playNow) return;
    playNow = false;
    StartPlay();
  }

  void OnDestroy() override {
    if (_playDisposable) _playDisposable->Dispose();
    if (awakePlay_) awakePlay_->Dispose();
  }

  // Applies every value of Tween() with apply and reports it as a Unit.
  template <typename Apply>
  Rx::Observable<Rx::Unit> PlayWith(Apply apply) {
    return Tween() | Rx::Do(std::move(apply)) | Rx::Select([](const Value&) { return Rx::Unit{}; });
  }

 private:
  static Engine::AnimationCurve DefaultCurve() { return {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}; }

  void StartPlay() { _playDisposable = Play().Subscribe([](const Rx::Unit&) {}); }

  Rx::Observable<Value> ComposeTween() const {
    const auto forward = RxTween::Make(from, to, duration, CurveToFunction(curve));
    // Runs the curve in reverse, making its function anew at every evaluation.
    const auto backward = RxTween::Make(from, to, duration, [curve = curve](float t) { return CurveToFunction(curve)(1.0f - t); });
    auto sequence = pingPong ? (forward | Rx::Concat(backward)) : forward;
    return loop ? (sequence | Rx::Repeat(loopGuard_)) : sequence;
  }

  Rx::RepeatGuard loopGuard_;
  bool bindAwakePlayToLifetime_;
  std::shared_ptr<Rx::IDisposable> _playDisposable;
  std::shared_ptr<Rx::IDisposable> awakePlay_;
};

}  // namespace Orvane::Utils::RxTweener

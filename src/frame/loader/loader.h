#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/reactive/rx.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/loader/i_loader_view.h"

namespace Orvane::Base::Shared::Domain {

// Shows the loading indicator while an observable operation runs: each subscription is one
// operation, from subscription to its error or completion.
class Loader {
 public:
  Loader() = delete;

  template <typename T>
  static Rx::Observable<T> ShowLoading(const Rx::Observable<T>& source,
                                       std::shared_ptr<Public::ILoaderView> loader = nullptr) {
    if (!loader) loader = Utils::DependencyManager::Resolve<Public::ILoaderView>();
    if (!loader) return source;
    return loader->Setup(source) | Rx::DoOnSubscribe([loader] { loader->Begin(); }) |
           Rx::DoOnError([loader](std::exception_ptr) { loader->Error(); }) |
           Rx::DoOnCompleted([loader] { loader->Success(); });
  }

  // As ShowLoading; an error is logged and handed to onError as its message, and the stream then
  // stays silent: no retry is offered.
  template <typename T>
  static Rx::Observable<T> ShowLoadingAndHandleErrors(const Rx::Observable<T>& source,
                                                      std::function<void(const std::string&)> onError,
                                                      std::shared_ptr<Public::ILoaderView> loader = nullptr) {
    return ShowLoading(source, std::move(loader)) | Rx::Catch([onError](std::exception_ptr error) {
             ReportError(error, onError);
             return Rx::Never<T>();
           });
  }

 private:
  static void ReportError(std::exception_ptr error, const std::function<void(const std::string&)>& onError);
};

}  // namespace Orvane::Base::Shared::Domain

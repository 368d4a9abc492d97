/*
 * Checks when a RawImage calls its texture loader, when it lets the loaded texture go and what the
 * draw list then shows. The fixture's Loader hands out queued textures and counts its calls, while
 * Drawn builds the scene's draw list once and collects the textures in it, so a call to Drawn
 * stands for one frame. Loading and letting go show only after such a build, which is why the
 * tests move, hide or disable the picture first and look at it afterwards.
 */
#include "platform/engine/ui/raw_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/draw_list.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

using ::testing::ElementsAre;

// Raw images without a mask on the 1000 x 2000 screen: near is within a screen of it.
class RawImageTest : public Testing::UiFixture {
 protected:
  RawImageTest() : canvas(AddCanvas("canvas")) {}

  std::shared_ptr<RawImage> AddPicture(float x, float y) {
    return AddRect(canvas, "picture", {0, 0}, {0, 0}, {x, y}, {x + 100, y + 100}).AddComponent<RawImage>();
  }

  // Both offsets move together, so the picture stays 100 x 100 and only its distance from the
  // screen changes.
  static void Place(RawImage& image, Vector2 corner) {
    auto rect = image.gameObject()->GetComponent<RectTransform>();
    rect->SetOffsetMin(corner);
    rect->SetOffsetMax(corner + Vector2{100, 100});
  }

  // The textures the frame's draw list shows.
  std::vector<std::shared_ptr<Texture2D>> Drawn() {
    std::vector<std::shared_ptr<Texture2D>> textures;
    // Building the list is also what sets off the loading, so calling this changes the picture's
    // state as well as reading it. Commands with other content are skipped.
    for (const auto& command : BuildDrawList(scene))
      if (const auto* fill = std::get_if<TextureFill>(&command.content)) textures.push_back(fill->texture);
    return textures;
  }

  GameObject& canvas;
  // Used up from the front, one texture for each loader call; once it is empty the loader answers
  // null.
  std::vector<std::shared_ptr<Texture2D>> answers;
  int calls = 0;
  // A loader works in two steps: the outer call counts itself and takes the next answer, and the
  // work it returns yields that answer. The work holds its own copy, so refilling the queue later
  // does not change what it gives.
  RawImage::TextureLoader Loader() {
    return [this] {
      ++calls;
      std::shared_ptr<Texture2D> answer;
      if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
      }
      return [answer] { return answer; };
    };
  }
};

TEST_F(RawImageTest, ALoadedTextureFollowsTheImageNearTheScreenAndAway) {
  const auto first = std::make_shared<Texture2D>(1, 1);
  const auto second = std::make_shared<Texture2D>(1, 1);
  // The second texture stays queued while the picture is near, so a needless reload in the next
  // frame would show it in place of the first.
  answers = {first, second};
  auto picture = AddPicture(100, 100);
  picture->SetTextureLoader(Loader());
  EXPECT_EQ(picture->texture(), nullptr) << "nothing is loaded before the image is drawn near the screen";
  EXPECT_EQ(calls, 0);

  EXPECT_THAT(Drawn(), ElementsAre(first));
  EXPECT_THAT(Drawn(), ElementsAre(first));
  EXPECT_EQ(calls, 1) << "loaded once while it stays";

  struct Away {
    const char* how;
    std::function<void()> go;
    std::function<void()> back;
  };
  // The screen ends at 2000 and a further screen at 4000, so a picture starting at 4100 is out of
  // reach.
  const std::vector<Away> aways{
      {"moved more than a screen off it", [&] { Place(*picture, {100, 4100}); }, [&] { Place(*picture, {100, 100}); }},
      {"hidden", [&] { picture->gameObject()->SetActive(false); }, [&] { picture->gameObject()->SetActive(true); }},
      {"disabled", [&] { picture->SetEnabled(false); }, [&] { picture->SetEnabled(true); }},
  };
  for (const auto& [how, go, back] : aways) {
    SCOPED_TRACE(how);
    // Queued afresh for each case: the call made on the way back empties the queue, and without a
    // refill the next case would load null.
    answers = {second};
    go();
    EXPECT_THAT(Drawn(), ElementsAre());
    EXPECT_EQ(picture->texture(), nullptr) << "let go";
    back();
    EXPECT_THAT(Drawn(), ElementsAre(second)) << "loaded anew";
  }

  // Off the screen but within a screen of it is near.
  answers = {first};
  // 2500 is past the screen's edge at 2000 but short of 4000. The picture still holds the last
  // case's texture here, so the null after the new loader is set shows that the old one goes at
  // once.
  Place(*picture, {100, 2500});
  picture->SetTextureLoader(Loader());
  EXPECT_EQ(picture->texture(), nullptr) << "a new loader's image waits for the next frame";
  BuildDrawList(scene);
  EXPECT_EQ(picture->texture(), first);
}

TEST_F(RawImageTest, AnEmptyOrFailedAnswerShowsNothingAndASetTextureTakesTheLoadersPlace) {
  LogCapture log;
  auto picture = AddPicture(100, 100);
  // The queue is empty in this test, so this loader answers null.
  picture->SetTextureLoader(Loader());
  EXPECT_THAT(Drawn(), ElementsAre());
  EXPECT_TRUE(BuildDrawList(scene).empty()) << "not even a plain rectangle";
  EXPECT_EQ(calls, 1) << "a null answer stands while the image stays near";

  // A loader can fail in either step: this one throws when it is called, the next one only in the
  // work it returns. Both have to end as an error in the log and not as an exception out of the
  // draw list.
  picture->SetTextureLoader([]() -> RawImage::TextureWork { throw std::runtime_error("no such file"); });
  EXPECT_THAT(Drawn(), ElementsAre());
  picture->SetTextureLoader([] {
    return []() -> std::shared_ptr<Texture2D> { throw std::runtime_error("not a picture"); };
  });
  EXPECT_THAT(Drawn(), ElementsAre());
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("no such file", "not a picture"));

  const auto given = std::make_shared<Texture2D>(1, 1);
  // The throwing loader is still in place here. Hiding the picture lets a loaded texture go, so
  // keeping this one shows that it no longer counts as the loader's.
  picture->SetTexture(given);
  picture->gameObject()->SetActive(false);
  EXPECT_THAT(Drawn(), ElementsAre());
  EXPECT_EQ(picture->texture(), given) << "a texture set is kept when the image is away";
  picture->gameObject()->SetActive(true);
  EXPECT_THAT(Drawn(), ElementsAre(given));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine::UI

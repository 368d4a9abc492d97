/*
 * Builds the landing screen from the back to the front: background, empty-list hint, scrolling
 * list, header and foot bar. The helpers add objects and record the parts that need wiring in
 * layout structs, which are moved into ProjectsWidget and LandingView once filled. Tiles are not
 * made here: a builder function goes to the inactive template, and the tiles it lays out share one
 * set of pictures. Sizes are in canvas units, and the pictures are drawn at the matching pixel
 * size for the screen width at the time of building.
 */
#include "app/scene/landing_screen.h"

#include <cstddef>
#include <utility>

#include "app/scene/banner_clearance.h"
#include "app/scene/buttons.h"
#include "app/scene/icon_canvas.h"
#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "app/scene/settings_popup.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "src/landing/delivery/landing_view.h"
#include "src/landing/delivery/project_item_widget.h"
#include "src/landing/delivery/projects_widget.h"
#include "src/landing/projects/record/project_data.h"
#include "src/landing/widgets/button_feedback.h"

namespace Tabula::App {
namespace {

using Engine::GameObject;
using Engine::Texture2D;
using Engine::Vector2;
using Landing::Delivery::ProjectItemWidget;
using Landing::Delivery::ProjectItemWidgetLayout;
using namespace SceneParts;
namespace UI = Engine::UI;

// The list gets the height that the header and the foot leave over, so a change to either height
// resizes the list as well.
constexpr float HeaderHeight = 400.0f;
constexpr float FootHeight = 300.0f;

// The grid: two cards across a phone in portrait. A card frames the thumbnail at its own
// proportions: the thumbnail is a band across the board's middle, so a page of the board's
// proportions would show blank paper above and below it where the drawing goes on.
constexpr int Columns = 2;
constexpr float Margin = 48.0f;
constexpr float ColumnGap = 40.0f;
constexpr float RowGap = 40.0f;
// Two margins, two cards and one gap add up to ReferenceWidth: 48 + card + 40 + card + 48.
// Changing a margin or gap resizes the card, its thumbnail and the name length with it.
constexpr float CardWidth = (ReferenceWidth - 2.0f * Margin - (Columns - 1) * ColumnGap) / Columns;
constexpr float Mat = 10.0f;
constexpr float ThumbnailWidth = CardWidth - 2.0f * Mat;
// Multiplies before dividing, so the arithmetic stays in float from left to right, even if the two
// thumbnail sizes are integers.
constexpr float ThumbnailHeight =
    ThumbnailWidth * Landing::Core::ProjectData::ThumbHeight / Landing::Core::ProjectData::ThumbWidth;
constexpr float CardHeight = ThumbnailHeight + 2.0f * Mat;
constexpr float CardCorner = 20.0f;
constexpr float NameHeight = 84.0f;
// Also sets how many characters of a name are shown: 0.55 * 44 gives 24.2 units a character, and
// the cast drops the fraction, so a card 480 units wide would show 19.
constexpr float NameFontSize = 44.0f;
// One line of the name under the card, at about half an em a character.
constexpr std::size_t ShownNameLength = static_cast<std::size_t>(CardWidth / (0.55f * NameFontSize));
constexpr Vector2 CellSize{CardWidth, CardHeight + NameHeight};
// The touch area is larger than the plate drawn in it. With the centre 52 units in from the
// corner, the 84-unit plate stays 10 units inside the card's edges, while the 150-unit touch area
// reaches 23 units past them.
constexpr float DeleteTouch = 150.0f;
constexpr float DeletePlate = 84.0f;
constexpr float DeleteIcon = 50.0f;
// The delete plate's centre from the card's top right corner.
constexpr float DeleteInset = 52.0f;

constexpr Vector2 NewButtonSize{920.0f, 170.0f};
// The header's buttons, from its centre: rate at the left corner, settings at the right.
constexpr Vector2 HeaderButtonSize{300.0f, 150.0f};
// The button's left edge is 40 units in from the header's left edge, and half its width is added
// because the position is its centre. The settings button mirrors x and so keeps the same distance
// on the right.
constexpr Vector2 RateButtonPosition{-ReferenceWidth / 2.0f + 40.0f + HeaderButtonSize.x / 2.0f, 65.0f};
constexpr Vector2 SettingsButtonPosition{-RateButtonPosition.x, RateButtonPosition.y};

// Drawn in a square of 100 by 100 and scaled to the pixels asked for, so the strokes keep their
// proportions at any size.
std::shared_ptr<Texture2D> Plus(int pixels) {
  IconCanvas canvas({100.0f, 100.0f}, static_cast<float>(pixels) / 100.0f);
  canvas.Line({50.0f, 16.0f}, {50.0f, 84.0f}, 13.0f).Line({16.0f, 50.0f}, {84.0f, 50.0f}, 13.0f);
  return canvas.Picture();
}

std::shared_ptr<Texture2D> RoundedPlate(Vector2 size, float corner) {
  return Icons::RoundedRect(Pixels(size.x), Pixels(size.y), static_cast<float>(Pixels(corner)), false);
}

// Pictures every tile shares, drawn once for the screen.
struct TileSprites {
  // These initialisers draw the pictures when the struct is constructed, at the pixel scale of
  // that moment.
  std::shared_ptr<Texture2D> card = RoundedPlate({CardWidth, CardHeight}, CardCorner);
  std::shared_ptr<Texture2D> plate = Icons::Disc(Pixels(DeletePlate));
  std::shared_ptr<Texture2D> trash = Icons::Clear(Pixels(DeleteIcon));
};

// Fills one tile object and returns the parts its widget works with. The parts are placed from the
// tile's edges: the card hangs from the top and the name stands on the bottom, and since CellSize
// is the sum of their heights they meet without overlapping.
ProjectItemWidgetLayout BuildTile(GameObject& tile, const TileSprites& sprites) {
  auto rect = tile.AddComponent<UI::RectTransform>();
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  // With both anchors on one point the size delta is the tile's full size.
  rect->SetSizeDelta(CellSize);
  ProjectItemWidgetLayout layout;

  // The whole card opens the project.
  auto& card = AddRect(tile, "openButton", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {CardWidth, CardHeight});
  layout.openButton = MakeButton(card, sprites.card, Palette::White);
  AddOutline(card, Palette::CardEdge, 2.0f);
  card.AddComponent<Shared::Delivery::ButtonFeedback>();
  layout.thumbnail =
      AddCentred(card, "thumbnail", {0.0f, 0.0f}, {ThumbnailWidth, ThumbnailHeight}).AddComponent<UI::RawImage>();
  // The thumbnail lies over the card, so it must let touches through for openButton to get them.
  layout.thumbnail->SetRaycastTarget(false);

  auto& name = AddRect(tile, "projectName", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {CardWidth, NameHeight});
  layout.projectName = AddLabel(name, "", NameFontSize, Palette::Ink);
  layout.shownNameLength = ShownNameLength;

  // Over the card, so that it takes the touch first.
  auto& remove = AddRect(tile, "deleteButton", {1.0f, 1.0f}, {0.5f, 0.5f}, {-DeleteInset, -DeleteInset},
                         {DeleteTouch, DeleteTouch});
  // The button's own surface is invisible and serves as the touch area; the smaller plate and the
  // icon inside it are what is seen.
  layout.deleteButton = MakeButton(remove, nullptr, Palette::Clear);
  auto& plate = AddCentred(remove, "plate", {0.0f, 0.0f}, {DeletePlate, DeletePlate});
  AddImage(plate, sprites.plate, Palette::White, false);
  AddOutline(plate, Palette::CardEdge, 2.0f);
  AddButtonIcon(*layout.deleteButton, "deleteIcon", sprites.trash, DeleteIcon, Palette::Danger);
  return layout;
}

// The hint fills the same area as the list and is added before it, so it lies beneath the clear
// viewport and shows through. Its pictures and labels take no touches.
void AddEmptyHint(GameObject& widget, Landing::Delivery::ProjectsWidgetLayout& layout) {
  auto& hint = AddStretched(widget, "emptyContentHint");
  auto& picture = AddCentred(hint, "picture", {0.0f, 220.0f}, {360.0f, 360.0f});
  AddImage(picture, Icons::Disc(Pixels(360.0f)), Palette::AccentWash, false);
  AddImage(AddCentred(picture, "pen", {0.0f, 0.0f}, {200.0f, 200.0f}), Icons::Pen(Pixels(200.0f)), Palette::Accent,
           false);
  AddLabel(AddCentred(hint, "title", {0.0f, -60.0f}, {960.0f, 90.0f}), "No drawings yet", 64.0f, Palette::Ink);
  AddLabel(AddCentred(hint, "text", {0.0f, -160.0f}, {960.0f, 80.0f}), "Tap New drawing to start one.", 46.0f,
           Palette::Muted);
  layout.emptyContentHint = hint.GetComponent<UI::RectTransform>();
}

void AddList(GameObject& widget, Landing::Delivery::ProjectsWidgetLayout& layout) {
  auto& viewport = AddStretched(widget, "projectsScroll");
  // Clear, yet a ray-cast target: a drag between the tiles scrolls too.
  AddImage(viewport, nullptr, Palette::Clear, true);
  // Cuts tiles off at the viewport's edge. The header has no background of its own, so without
  // this they would show behind its buttons as they scroll up.
  viewport.AddComponent<UI::RectMask2D>();
  auto scroll = viewport.AddComponent<UI::ScrollRect>();

  auto& content = viewport.AddChild("itemContainer");
  auto contentRect = content.AddComponent<UI::RectTransform>();
  // Stretched across the viewport's width and pinned to its top edge, so added height extends the
  // content downwards.
  contentRect->SetAnchorMin({0.0f, 1.0f});
  contentRect->SetAnchorMax({1.0f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetSizeDelta({0.0f, 0.0f});
  auto grid = content.AddComponent<UI::GridLayoutGroup>();
  grid->SetCellSize(CellSize);
  grid->SetSpacing({ColumnGap, RowGap});
  grid->SetPadding({Margin, Margin, 24.0f, 72.0f});
  grid->SetColumnCount(Columns);
  scroll->SetContent(contentRect);
  layout.itemContainer = contentRect;

  auto& itemTemplate = widget.AddChild("itemTemplate");
  // Switched off before anything is built on it, so that the template never shows as a tile.
  itemTemplate.SetActive(false);
  // The function holds the pictures through a shared pointer: copies of it share one set, which
  // lives as long as any copy does.
  layout.itemTemplate = ProjectItemWidget::Build(
      itemTemplate,
      [sprites = std::make_shared<const TileSprites>()](GameObject& tile) { return BuildTile(tile, *sprites); });
}

std::shared_ptr<UI::Button> AddRateButton(GameObject& header) {
  auto button = AddTextButton(header, "rateButton", RateButtonPosition, HeaderButtonSize, "\u2605 Rate us",
                              Palette::AccentWash, Palette::Accent);
  button->gameObject()->AddComponent<Shared::Delivery::ButtonFeedback>();
  return button;
}

std::shared_ptr<UI::Button> AddNewProjectButton(GameObject& foot) {
  auto& object = AddCentred(foot, "newProjectButton", {0.0f, 0.0f}, NewButtonSize);
  // A corner of half the height, 85 of 170 units, makes both ends of the plate half circles.
  auto button = MakeButton(object, RoundedPlate(NewButtonSize, NewButtonSize.y / 2.0f), Palette::Accent);
  object.AddComponent<Shared::Delivery::ButtonFeedback>();
  AddImage(AddCentred(object, "plusIcon", {-180.0f, 0.0f}, {64.0f, 64.0f}), Plus(Pixels(64.0f)), Palette::Paper, false);
  AddLabel(AddCentred(object, "label", {40.0f, 0.0f}, {440.0f, NewButtonSize.y}), "New drawing", 54.0f, Palette::Paper);
  return button;
}

}  // namespace

std::shared_ptr<Landing::Delivery::LandingView> BuildLandingScreen(
    GameObject& viewsContainer, std::shared_ptr<Orvane::Base::Settings::Delivery::SettingsPopup> settingsPopup) {
  auto& screen = AddStretched(viewsContainer, "LandingView");
  // On the screen object and not on the controls, so the paper also covers any strip that the
  // controls leave free.
  AddImage(screen, nullptr, Palette::Paper, true);
  Landing::Delivery::LandingViewLayout layout;
  auto& controls = AddBannerClearArea(screen, "controls");

  // The offsets lift the lower edge by the foot's height and lower the upper edge by the header's:
  // controls 2000 units high would leave the list 1300, from 300 to 1600.
  auto& widget =
      AddArea(controls, "projectsWidget", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, FootHeight}, {0.0f, -HeaderHeight});
  Landing::Delivery::ProjectsWidgetLayout listLayout;
  AddEmptyHint(widget, listLayout);
  AddList(widget, listLayout);
  // Both helpers write into listLayout, so it may be moved only after they have run.
  layout.projectsWidget = widget.AddComponent<Landing::Delivery::ProjectsWidget>(std::move(listLayout));

  auto& header = AddRect(controls, "header", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {ReferenceWidth, HeaderHeight});
  layout.rateButton = AddRateButton(header);
  // The button receives the popup directly, so LandingView's layout has no entry for it.
  BuildSettingsButton(header, SettingsButtonPosition, HeaderButtonSize, std::move(settingsPopup));
  AddLabel(AddCentred(header, "title", {0.0f, -100.0f}, {ReferenceWidth - 2.0f * Margin, 120.0f}), "My drawings", 84.0f,
           Palette::Ink, UI::TextAnchor::MiddleLeft);

  auto& foot = AddArea(controls, "foot", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, FootHeight});
  // Opaque and a ray-cast target, so touches on the bar beside the button stop here.
  AddImage(foot, nullptr, Palette::Paper, true);
  // Pivoted at its bottom on the foot's top edge, so the shadow falls on the last 36 units of the
  // list. It takes no touches, and tiles under it can still be pressed.
  AddImage(AddRect(foot, "footShadow", {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {ReferenceWidth, 36.0f}),
           Icons::UpwardShadow(Pixels(36.0f), 0.10f), Palette::White, false);
  layout.newProjectButton = AddNewProjectButton(foot);

  return screen.AddComponent<Landing::Delivery::LandingView>(std::move(layout));
}

}  // namespace Tabula::App

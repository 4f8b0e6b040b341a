/*
 * Builds the modal screens, ad cards, consent window, praise texts, toast and debug viewer as node
 * trees, and hands their pointers to the components that drive them. BuildServiceScreens runs the
 * builders in turn; each fills the fields of its component and puts the buttons and keepers others
 * need into one result struct. Buttons call back into the components through captured pointers or
 * references, so those components must live as long as the buttons. The match objects must exist
 * beforehand, because their screens and ad managers are read once, during the build. The menu's
 * two service buttons are built separately and returned without click listeners.
 */
#include "scene/service_screens.h"

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/is_manager.h"
#include "debug/debug_manager.h"
#include "debug/debugger.h"
#include "match/game_manager.h"
#include "menus/back_key.h"
#include "menus/floater.h"
#include "menus/keyboard_navigation.h"
#include "menus/open_link.h"
#include "menus/rate_manager.h"
#include "platform/core/game_object.h"
#include "platform/services/service_pump.h"
#include "platform/ui/button.h"
#include "platform/ui/fit_inside.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/text_effect.h"
#include "scene/game_scene.h"
#include "scene/game_services_screens.h"
#include "scene/house_ad_view.h"
#include "scene/notification_toast.h"

namespace wl {
namespace {

using ui::Label;
using ui::Node;

using namespace ui::anchor;

// Progress and outside services: neither go (green) nor back (slate).
constexpr Color kProgress = Color::FromBytes(92, 110, 232);
// The fill each achievement tile starts with. At alpha 235 of 255 it is about 92% opaque, so a
// little of the card shows through.
constexpr Color kTileLocked = Color::FromBytes(30, 34, 50, 235);
// Dialogs over the menu are opaque: its big bright title must not show through.
constexpr Color kDialog = Color::FromBytes(22, 26, 40);
constexpr float kDialogMargin = 24.0f;

// A dialog's dimmed backdrop. It catches every pointer, so the screen beneath is out of reach
// and, being out of reach, leaves the keys to the dialog.
// A dialog laid out for the reference width shrinks whole on a narrow (portrait) window, so
// its close button never runs off the side.
void FitOnScreen(GameObject* card) { card->AddComponent<FitInside>()->margin = kDialogMargin; }

// The node is made inactive, so a screen built on it stays hidden until its owner shows it.
// BuildConsent needs its content visible inside its window and therefore switches it on itself.
GameObject* ModalBackdrop(Scene& scene, const std::string& name, GameObject* parent) {
  GameObject* screen = ui::FullNode(scene, name, parent, false);
  ui::AddImage(screen, "", ui::kShade, true);
  return screen;
}

// A card's title with an icon before it, and a muted line under it.
Text* Heading(Scene& scene, const std::string& name, GameObject* card, float y, const std::string& icon,
              Color iconColor, const std::string& title) {
  // Bold capitals run about four fifths of the font size wide.
  const float titleWidth = static_cast<float>(title.size()) * 60 * 0.8f;
  // The icon is placed from the estimated width, not a measured one. "LEADERBOARD" has 11 letters,
  // so 11 * 60 * 0.8 = 528: the text starts near -264, the icon is centred at -316 and its right
  // edge is at -283, leaving a gap of 19. The length is counted in bytes, so the estimate holds
  // for plain ASCII titles.
  ui::Icon(scene, name + "Icon", card, kCentre, {-titleWidth * 0.5f - 52, y + 2}, 66, icon, iconColor);
  Text* text = Label(scene, name + "Title", card, kCentre, kCentre, {0, y}, {titleWidth + 60, 80}, title, 60,
                     TextAnchor::MiddleCenter, ui::kText, true);
  // The width is an estimate, so a title that comes out wider must run over its box instead of
  // breaking into a second line over the subtitle.
  text->wrap = false;
  // Made empty and returned, so that the caller can keep it in its component and have the text set
  // later.
  return Label(scene, name + "Subtitle", card, kCentre, kCentre, {0, y - 60}, {1000, 44}, "", 28,
               TextAnchor::MiddleCenter, ui::kMuted);
}

// A close button that Escape and the gamepad's back button press too, with the keys of its
// screen on it.
Button* CloseButton(Scene& scene, const std::string& name, GameObject* card, GameObject* screen, Vector2 position,
                    const std::string& caption) {
  ui::ButtonParts close =
      ui::MakeButton(scene, name, card, kCentre, position, {320, 92}, caption, "icon_close", ui::kBack, 38);
  // The back key goes on the button's own object, so it is hidden and shown together with the
  // button.
  close.button->gameObject()->AddComponent<BackKey>();
  // The navigation sits on the screen, not on the card or the button. BuildLeaderboard fetches it
  // from there to add a second button, so this function has to run before that.
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  // This assignment replaces the whole list; further items must be pushed after it.
  keys->items = {{close.button->gameObject(), close.focusRing}};
  return close.button;
}

// ---- game services ----

void BuildLeaderboard(Scene& scene, GameObject* canvas, GameServicesScreens& screens, ServiceSceneObjects& out) {
  GameObject* screen = screens.leaderboardScreen = ModalBackdrop(scene, "LeaderboardScreen", canvas);
  GameObject* card = ui::Panel(scene, "LeaderboardCard", screen, kCentre, kCentre, {0, 0}, {1080, 920}, kDialog, 36);
  FitOnScreen(card);
  screens.leaderboardSubtitle = Heading(scene, "Leaderboard", card, 385, "icon_trophy", ui::kBonus, "LEADERBOARD");
  const float headY = 262;
  // The heads are placed from the card's centre and the row cells from the row's left edge. A row
  // is 980 wide and centred, so its left edge is at -490, and cell offsets 40, 100, 690 and 960
  // land on the heads' -450, -390, 200 and 470. Move a head and its cell together, or the column
  // goes out of line.
  Label(scene, "RankHead", card, kCentre, kCentre, {-450, headY}, {70, 40}, "#", 24, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  Label(scene, "NameHead", card, kCentre, kLeft, {-390, headY}, {400, 40}, "PLAYER", 24, TextAnchor::MiddleLeft,
        ui::kMuted, true);
  Label(scene, "ScoreHead", card, kCentre, kRight, {200, headY}, {360, 40}, "LENGTH AT GAME OVER", 24,
        TextAnchor::MiddleRight, ui::kMuted, true);
  Label(scene, "DateHead", card, kCentre, kRight, {470, headY}, {240, 40}, "DATE", 24, TextAnchor::MiddleRight,
        ui::kMuted, true);
  // Ten fixed rows at a pitch of 56 with a height of 52, which leaves 4 between them. Row 0 is
  // centred at 205 and row 9 at 205 - 504 = -299, so its lower edge is at -325, above the buttons
  // at -392. An eleventh row would run into them.
  for (int i = 0; i < 10; ++i) {
    const float y = 205 - i * 56.0f;
    const std::string n = std::to_string(i);
    GameServicesScreens::Row row;
    row.root = Node(scene, "Row" + n, card, kCentre, kCentre, {0, y}, {980, 52});
    row.band = ui::AddRounded(row.root, "ui_pill", Color(1, 1, 1, 0.05f), 26);
    row.rank = Label(scene, "Rank" + n, row.root, kLeft, kCentre, {40, 0}, {70, 52}, "", 28, TextAnchor::MiddleCenter,
                     ui::kMuted, true);
    row.name = Label(scene, "Name" + n, row.root, kLeft, kLeft, {100, 0}, {470, 52}, "", 30, TextAnchor::MiddleLeft);
    row.name->wrap = false;
    row.score = Label(scene, "Score" + n, row.root, kLeft, kRight, {690, 0}, {200, 52}, "", 30, TextAnchor::MiddleRight,
                      ui::kText, true);
    row.date = Label(scene, "Date" + n, row.root, kLeft, kRight, {960, 0}, {240, 52}, "", 26, TextAnchor::MiddleRight,
                     ui::kMuted);
    // Rows start hidden and empty. They are pushed from top to bottom, so the index in `rows` is
    // also the place on the card.
    row.root->SetActive(false);
    screens.rows.push_back(row);
  }
  // Shares the middle of the card with the rows: its box spans y -60 to 60, which crosses rows 3
  // to 5. It suits only a table without rows.
  screens.leaderboardEmpty =
      Label(scene, "NoScores", card, kCentre, kCentre, {0, 0}, {900, 120},
            "No runs yet.\nFinish a match to post your first length here.", 34, TextAnchor::MiddleCenter, ui::kMuted);
  out.leaderboardClose = CloseButton(scene, "LeaderboardClose", card, screen, {0, -392}, "Close");
  // Capturing the reference binds to the component on the services canvas, not to this function's
  // frame, so the listener still works after the build has returned.
  out.leaderboardClose->onClick.AddListener([&screens] { screens.CloseLeaderboard(); });
  // Beside it, once the online boards came: the next board.
  ui::ButtonParts board =
      ui::MakeButton(scene, "LeaderboardBoard", card, kCentre, {-360, -392}, {320, 92}, "Today", "", ui::kGo, 34);
  screens.boardButton = board.button->gameObject();
  // The caption is kept apart from its button because it names the board and has to change;
  // "Today" is just its first text.
  screens.boardCaption = screens.boardButton->GetComponentInChildren<Text>(true);
  screens.boardButton->SetActive(false);
  board.button->onClick.AddListener([&screens] { screens.NextBoard(); });
  // Relies on CloseButton having put the navigation on the screen already; without it there would
  // be no component to fetch here. Close stays the first item and this button becomes the second.
  screen->GetComponent<KeyboardNavigation>()->items.push_back({board.button->gameObject(), board.focusRing});
}

void BuildAchievements(Scene& scene, GameObject* canvas, GameServicesScreens& screens, ServiceSceneObjects& out) {
  GameObject* screen = screens.achievementsScreen = ModalBackdrop(scene, "AchievementsScreen", canvas);
  GameObject* card = ui::Panel(scene, "AchievementsCard", screen, kCentre, kCentre, {0, 0}, {1440, 960}, kDialog, 36);
  FitOnScreen(card);
  screens.achievementsSubtitle = Heading(scene, "Achievements", card, 405, "icon_star", ui::kBonus, "ACHIEVEMENTS");
  // Nine tiles in reading order. Tile 5 has column 2 and row 1, so it is centred at x = 452, y =
  // 200 - 222 = -22. The pitches of 452 and 222 against a tile of 432 x 202 leave a gap of 20 both
  // ways.
  for (int i = 0; i < 9; ++i) {
    const int column = i % 3, row = i / 3;  // three tiles a row
    const float x = static_cast<float>(column - 1) * 452.0f, y = 200.0f - static_cast<float>(row) * 222.0f;
    const std::string n = std::to_string(i);
    GameObject* tile = Node(scene, "Tile" + n, card, kCentre, kCentre, {x, y}, {432, 202});
    GameServicesScreens::Tile t;
    // Panel, icon and texts start in the locked look. Their pointers are gathered in the tile
    // record so that the component can restyle them without searching the tree.
    t.panel = ui::AddRounded(tile, "ui_panel", kTileLocked, 24);
    t.icon = ui::Icon(scene, "TileIcon" + n, tile, kTopLeft, {52, -50}, 60, "icon_lock", ui::kMuted);
    t.name = Label(scene, "TileName" + n, tile, kTopLeft, kTopLeft, {96, -26}, {320, 48}, "", 32,
                   TextAnchor::MiddleLeft, ui::kText, true);
    t.name->wrap = false;
    t.description = Label(scene, "TileText" + n, tile, kTopLeft, kTopLeft, {24, -88}, {390, 68}, "", 25,
                          TextAnchor::UpperLeft, ui::kMuted);
    t.status = Label(scene, "TileStatus" + n, tile, kTopLeft, kTopLeft, {24, -158}, {390, 36}, "", 24,
                     TextAnchor::MiddleLeft, ui::kMuted, true);
    screens.tiles.push_back(t);
  }
  out.achievementsClose = CloseButton(scene, "AchievementsClose", card, screen, {0, -412}, "Close");
  out.achievementsClose->onClick.AddListener([&screens] { screens.CloseAchievements(); });
}

// ---- house ads ----

// The game's own features, the only things the house ads show: short for the banner, with a
// line more for the cards.
std::vector<HouseAdView::Promo> BannerPromos() {
  return {
      {"icon_crown", "Wear the crown", "lead the scoreboard and it is yours", ""},
      {"icon_bolt", "Duel mode", "you against three bots, against the clock", ""},
      {"icon_star", "Dress up your snake", "masks, hats and smileys", ""},
  };
}

// The same three features in the same order as the banner's list. The card has separate labels for
// title, body and hint, so the fourth text is filled here, while the one-line banner leaves it
// empty.
std::vector<HouseAdView::Promo> CardPromos() {
  return {
      {"icon_crown", "Wear the crown", "The longest snake in the arena wears it. Hold it as long as you can.",
       "Grow past the leader in your next match."},
      {"icon_bolt", "Duel mode", "You against three bots in a small arena, against the clock.",
       "Play it from the main menu."},
      {"icon_star", "Dress up your snake", "Masks, hats, smileys and three colour rings on the look screens.",
       "Open the look screens from the main menu."},
  };
}

// The pivot is the tag's centre, so `position` gives its middle and the tag reaches 75 to either
// side of it.
GameObject* HouseAdTag(Scene& scene, GameObject* parent, Vector2 anchor, Vector2 position) {
  GameObject* tag = Node(scene, "HouseAdTag", parent, anchor, kCentre, position, {150, 38});
  ui::AddRounded(tag, "ui_pill", ui::kBonus, 19);
  Text* text = Label(scene, "HouseAdTagText", tag, kCentre, kCentre, {0, 0}, {150, 38}, "HOUSE AD", 20,
                     TextAnchor::MiddleCenter, ui::kInk, true);
  text->shadow = false;
  return tag;
}

// The strip hangs under the banner canvas while the component driving it sits on the ads canvas.
// That lets one component own both the strip and the cards, although they draw at different
// depths.
void BuildBanner(Scene& scene, GameObject* canvas, HouseAdView& view) {
  // Thin enough to stay above the menu's title.
  // Clear of a notch or a home bar, at whichever edge it shows.
  GameObject* banner = view.banner =
      Node(scene, "Banner", ui::SafeNode(scene, "BannerSafeArea", canvas), kTop, kTop, {0, -6}, {1000, 56});
  ui::AddRounded(banner, "ui_panel", Color::FromBytes(44, 52, 84), 24, true);
  // The parts are packed from the left: the tag covers 17 to 167, the icon 178 to 214, and the
  // text runs from 228 to 978 of the strip's 1000. Widening one means moving those after it.
  HouseAdTag(scene, banner, kLeft, {92, 0});
  view.bannerIcon = ui::Icon(scene, "BannerIcon", banner, kLeft, {196, 0}, 36, "icon_crown", ui::kBonus);
  view.bannerText =
      Label(scene, "BannerText", banner, kLeft, kLeft, {228, 0}, {750, 52}, "", 25, TextAnchor::MiddleLeft, ui::kText);
  view.bannerText->wrap = false;
  view.bannerPromos = BannerPromos();
  banner->SetActive(false);
}

void BuildInterstitial(Scene& scene, GameObject* canvas, HouseAdView& view, ServiceSceneObjects& out) {
  GameObject* screen = view.interstitial = ModalBackdrop(scene, "InterstitialAd", canvas);
  GameObject* card = ui::Panel(scene, "InterstitialCard", screen, kCentre, kCentre, {0, 0}, {1180, 580}, kDialog, 36);
  FitOnScreen(card);
  GameObject* art = Node(scene, "InterstitialArt", card, kCentre, kCentre, {-340, 0}, {360, 360});
  ui::AddImage(art, "ui_circle", Color::FromBytes(36, 42, 66));
  ui::AddImage(Node(scene, "InterstitialGlow", art, kCentre, kCentre, {0, 0}, {520, 520}), "snake_glow",
               ui::kBonus.WithAlpha(0.18f));
  view.interstitialIcon = ui::Icon(scene, "InterstitialIcon", art, kCentre, {0, 0}, 200, "icon_crown", ui::kBonus);
  // Centred at -10 with half a width of 75, the tag starts at -85, the same left edge as the
  // title, body and hint below it.
  HouseAdTag(scene, card, kCentre, {-10, 200});
  view.interstitialTitle = Label(scene, "InterstitialTitle", card, kCentre, kLeft, {-85, 110}, {640, 90}, "", 58,
                                 TextAnchor::MiddleLeft, ui::kText, true);
  view.interstitialBody = Label(scene, "InterstitialBody", card, kCentre, kLeft, {-85, -30}, {640, 140}, "", 32,
                                TextAnchor::UpperLeft, ui::kMuted);
  view.interstitialHint = Label(scene, "InterstitialHint", card, kCentre, kLeft, {-85, -150}, {640, 44}, "", 28,
                                TextAnchor::MiddleLeft, ui::kGo, true);
  // Top right: a countdown until the card may be closed, then the close button.
  GameObject* wait = Node(scene, "InterstitialWait", card, kCentre, kCentre, {520, 220}, {76, 76});
  ui::AddImage(wait, "ui_ring", ui::kMuted);
  // The "2" is only the starting text. The length of the wait comes from the tuning, which WireAds
  // copies into closeDelay.
  view.interstitialWait = Label(scene, "InterstitialWaitText", wait, kCentre, kCentre, {0, 0}, {76, 76}, "2", 34,
                                TextAnchor::MiddleCenter, ui::kMuted, true);
  // Placed on the same centre as the countdown and slightly larger, 84 against 76, so it takes the
  // ring's place. It starts hidden, as the card opens with the wait.
  ui::ButtonParts close =
      ui::MakeRoundButton(scene, "InterstitialClose", card, kCentre, kCentre, {520, 220}, 84, "icon_close", ui::kBack);
  close.button->onClick.AddListener([&view] { view.CloseCard(); });
  close.button->gameObject()->AddComponent<BackKey>();
  view.interstitialClose = close.button->gameObject();
  view.interstitialClose->SetActive(false);
  view.interstitialHowToClose = Label(scene, "InterstitialHowToClose", card, kCentre, kCentre, {0, -250}, {1100, 40},
                                      "", 24, TextAnchor::MiddleCenter, ui::kMuted);
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  keys->items = {{close.button->gameObject(), close.focusRing}};
  out.interstitialClose = close.button;
  view.interstitialPromos = CardPromos();
}

void BuildRewarded(Scene& scene, GameObject* canvas, HouseAdView& view, ServiceSceneObjects& out) {
  GameObject* screen = view.rewarded = ModalBackdrop(scene, "RewardedAd", canvas);
  GameObject* card = ui::Panel(scene, "RewardedCard", screen, kCentre, kCentre, {0, 0}, {1060, 680}, kDialog, 36);
  FitOnScreen(card);
  GameObject* badge = Node(scene, "RewardedBadge", card, kCentre, kCentre, {0, 222}, {140, 140});
  ui::AddImage(badge, "ui_circle", ui::kBonus);
  ui::Icon(scene, "RewardedIcon", badge, kCentre, {0, 0}, 84, "icon_video", ui::kInk);
  HouseAdTag(scene, card, kCentre, {0, 122});
  Label(scene, "RewardedTitle", card, kCentre, kCentre, {0, 52}, {960, 80}, "Keep your run going", 56,
        TextAnchor::MiddleCenter, ui::kText, true);
  Label(scene, "RewardedBody", card, kCentre, kCentre, {0, -24}, {900, 70},
        "Your snake comes back with the length it had, and your kills and times keep counting.", 28,
        TextAnchor::MiddleCenter, ui::kMuted);
  // The caption ends at 120 and the number starts at 140. With the one aligned right and the other
  // left, the gap of 20 stays the same when the number has more digits.
  Label(scene, "RewardedCaption", card, kCentre, kRight, {120, -100}, {560, 70}, "Your run continues in", 34,
        TextAnchor::MiddleRight, ui::kText);
  view.rewardedCount = Label(scene, "RewardedCount", card, kCentre, kLeft, {140, -100}, {160, 90}, "5", 76,
                             TextAnchor::MiddleLeft, ui::kBonus, true);
  GameObject* track = Node(scene, "RewardedTrack", card, kCentre, kCentre, {0, -170}, {720, 18});
  ui::AddRounded(track, "ui_pill", Color(1, 1, 1, 0.10f), 9);
  GameObject* fill = Node(scene, "RewardedFill", track, kLeft, kLeft, {0, 0}, {720, 18});
  ui::AddRounded(fill, "ui_pill", ui::kBonus, 9);
  // The fill is anchored and pivoted at its left end, so changing its width moves only the right
  // end.
  view.rewardedBar = fill->GetComponent<RectTransform>();
  // The full width for the component to scale from: half a bar is 360. It must equal the width
  // given to the track and the fill above.
  view.rewardedBarWidth = 720;
  ui::ButtonParts skip = ui::MakeButton(scene, "RewardedClose", card, kCentre, {0, -260}, {340, 88}, "No thanks",
                                        "icon_close", ui::kBack, 34);
  // This only closes the card. The continue is granted elsewhere, through the reward callback set
  // in WireAds.
  skip.button->onClick.AddListener([&view] { view.CloseCard(); });
  skip.button->gameObject()->AddComponent<BackKey>();
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  keys->items = {{skip.button->gameObject(), skip.focusRing}};
  out.rewardedClose = skip.button;
}

// ---- consent, praise texts, toast ----

void BuildConsent(Scene& scene, const Tuning& t, ServiceSceneObjects& out) {
  GameObject* canvas = ui::MakeCanvas(scene, "ConsentCanvas", 80);
  GameObject* window = out.consentWindow = ui::FullNode(scene, "ConsentWindow", canvas, true);
  // The component sits on the window rather than on the content, so hiding the content alone
  // leaves it active.
  OpenLink* consent = out.consent = window->AddComponent<OpenLink>();
  consent->time = t.consentDelay;
  // The first child holds everything visible.
  GameObject* content = ModalBackdrop(scene, "ConsentContent", window);
  // ModalBackdrop made the content inactive; without this the window would be up with nothing to
  // see in it.
  content->SetActive(true);
  GameObject* card = ui::Panel(scene, "ConsentCard", content, kCentre, kCentre, {0, 0}, {1140, 700}, kDialog, 36);
  FitOnScreen(card);
  GameObject* holder = Node(scene, "ConsentBadgeHolder", card, kCentre, kCentre, {0, 250}, {130, 130});
  GameObject* badge = Node(scene, "ConsentBadge", holder, kCentre, kCentre, {0, 14}, {120, 120});
  ui::AddImage(badge, "ui_circle", ui::kGo);
  ui::Icon(scene, "ConsentIcon", badge, kCentre, {0, 0}, 66, "icon_check", ui::kText);
  // The icon is a child of the badge and moves with it, while the holder keeps its place on the
  // card.
  badge->AddComponent<Floater>();
  Label(scene, "ConsentTitle", card, kCentre, kCentre, {0, 135}, {1000, 80}, "Welcome to Wrenloop", 58,
        TextAnchor::MiddleCenter, ui::kText, true);
  Label(scene, "ConsentBody", card, kCentre, kCentre, {0, 30}, {960, 120},
        "Your name, looks, scores and settings stay on this device. Please read our terms of service and privacy "
        "policy; by accepting you agree to them.",
        31, TextAnchor::MiddleCenter, ui::kMuted);
  ui::ButtonParts terms = ui::MakeButton(scene, "TermsButton", card, kCentre, {-230, -95}, {420, 84},
                                         "Terms of service", "icon_right", ui::kBack, 32);
  ui::ButtonParts privacy = ui::MakeButton(scene, "PrivacyButton", card, kCentre, {230, -95}, {420, 84},
                                           "Privacy policy", "icon_right", ui::kBack, 32);
  ui::ButtonParts accept = ui::MakeButton(scene, "AcceptButton", card, kCentre, {0, -228}, {560, 108}, "Accept & play",
                                          "icon_check", ui::kGo, 46);
  // Copied into locals so that the listeners own their strings. The clicks come long after this
  // call, and the listeners then don't depend on the tuning object still being there.
  const std::string termsUrl = t.termsUrl, privacyUrl = t.privacyUrl;
  terms.button->onClick.AddListener([consent, termsUrl] { consent->Open(termsUrl); });
  privacy.button->onClick.AddListener([consent, privacyUrl] { consent->Open(privacyUrl); });
  // The acceptance is passed on first and the window hidden second, since the component taking the
  // call lives on that window.
  accept.button->onClick.AddListener([consent, window] {
    consent->AceptTerms();
    window->SetActive(false);
  });
  auto* keys = content->AddComponent<KeyboardNavigation>();
  keys->items = {{terms.button->gameObject(), terms.focusRing},
                 {privacy.button->gameObject(), privacy.focusRing},
                 {accept.button->gameObject(), accept.focusRing}};
  // An index into the items above: 0 is the terms, 1 the privacy policy, 2 the accept button.
  // Reordering the list means changing this too.
  keys->firstSelected = 2;
  out.termsButton = terms.button;
  out.privacyButton = privacy.button;
  out.acceptButton = accept.button;
}

void BuildPraiseTexts(Scene& scene, const Tuning& t, GameObject* inGame, ServiceSceneObjects& out) {
  // Created before the check below, so the result holds a keeper even without an in-game screen;
  // its list of effects is then empty.
  out.textEffect = scene.CreateGameObject("TextEffect")->AddComponent<TextEffect>();
  if (inGame == nullptr) return;
  // The colours repeat by index modulo 3: texts 0, 1 and 2 take one each, and text 3 starts over
  // with the first.
  const Color fills[] = {ui::kBonus, ui::kGo, Color::FromBytes(255, 92, 160)};
  for (size_t i = 0; i < t.praiseTexts.size(); ++i) {
    const std::string n = std::to_string(i);
    // Inside the in-game screen, so a praise text goes with it at the game over. The shake
    // turns the stars at either end; the words stay level to be read.
    GameObject* praise = Node(scene, "Praise" + n, inGame, kCentre, kCentre, {0, 250}, {620, 124});
    // A star is centred 330 out and is 170 wide, so it covers 245 to 415, while the pill ends at
    // 310. The inner 65 of each star overlaps the pill, which is created after the stars.
    for (const float side : {-1.0f, 1.0f}) {
      ui::Icon(scene, "PraiseStar" + n, praise, kCentre, {side * 330, 0}, 170, "icon_star", fills[i % 3]);
    }
    GameObject* pill = Node(scene, "PraisePill" + n, praise, kCentre, kCentre, {0, 0}, {620, 124});
    ui::AddRounded(pill, "ui_pill", fills[i % 3], 62);
    Text* text = Label(scene, "PraiseText" + n, pill, kCentre, kCentre, {0, 0}, {600, 124}, t.praiseTexts[i], 64,
                       TextAnchor::MiddleCenter, ui::kInk, true);
    text->shadow = false;
    praise->SetActive(false);
    // Pushed in the order of the tuning's texts, so an index means the same praise in both lists.
    out.textEffect->textEffects.push_back(praise);
  }
}

void BuildToast(Scene& scene, const Tuning& t, GameObject* loadingUI, ServiceSceneObjects& out) {
  // At order 90 the toast covers the menu, the ads and the consent window, but the start-up
  // loading screen at 100 would hide it. That is why the loading screen is handed to the keeper
  // below.
  GameObject* canvas = ui::MakeCanvas(scene, "ToastCanvas", 90);
  // A holder, so the panel's shadow comes and goes with it.
  GameObject* toast = Node(scene, "Toast", canvas, kTop, kTop, {0, -96}, {940, 124});
  GameObject* panel = ui::Panel(scene, "ToastPanel", toast, kCentre, kCentre, {0, 0}, {940, 124}, ui::kCard, 30);
  ui::Icon(scene, "ToastIcon", panel, kLeft, {64, 0}, 60, "icon_bell", ui::kBonus);
  // The keeper gets an object of its own, outside the toast, so hiding the toast does not switch
  // off the component that has to show it again.
  NotificationToast* keeper = out.toast =
      scene.CreateGameObject("NotificationToast")->AddComponent<NotificationToast>();
  keeper->toast = toast;
  keeper->title = Label(scene, "ToastTitle", panel, kLeft, kLeft, {118, 24}, {790, 44}, "", 32, TextAnchor::MiddleLeft,
                        ui::kText, true);
  keeper->text =
      Label(scene, "ToastText", panel, kLeft, kLeft, {118, -24}, {790, 44}, "", 28, TextAnchor::MiddleLeft, ui::kMuted);
  keeper->seconds = t.notificationToastSeconds;
  keeper->waitWhileShown = loadingUI;
  toast->SetActive(false);
}

// ---- debug ----

void BuildDebug(Scene& scene, ServiceSceneObjects& out) {
  GameObject* canvas = ui::MakeCanvas(scene, "DebugCanvas", 110);
  Text* line = Label(scene, "DebugLine", canvas, kBottomLeft, kBottomLeft, {36, 160}, {1000, 50}, "", 32,
                     TextAnchor::MiddleLeft, ui::kDanger, true);
  // The component is attached to the label's own object and also given the label, so the line and
  // its writer go together.
  out.debugger = line->gameObject()->AddComponent<Debugger>();
  out.debugger->debug = line;

  // The viewer object stays active and carries the manager; only the panel inside it is hidden at
  // the end. Were the manager on the panel, it would be switched off along with it and could not
  // bring the log back.
  GameObject* viewer = ui::FullNode(scene, "DebugViewer", canvas, true);
  GameObject* panel = Node(scene, "DebugPanel", viewer, kLeft, kLeft, {24, 0}, {1260, 1040});
  // The page text comes first: the viewer takes the first text it finds in its panel.
  ui::AddRounded(panel, "ui_panel", ui::kInk.WithAlpha(0.94f), 24, true);
  panel->AddComponent<RectMask>();  // a page of long lines stays inside the panel
  // The page is 1260 - 2 * 28 = 1204 wide. It starts 66 below the top, under the title, and ends
  // at 946 of 1040, which leaves 94 for the row of buttons.
  Label(scene, "DebugText", panel, kTopLeft, kTopLeft, {28, -66}, {1204, 880}, "", 24, TextAnchor::UpperLeft,
        ui::kText);
  Label(scene, "DebugTitle", panel, kTopLeft, kTopLeft, {28, -12}, {1204, 48},
        "DEBUG LOG  \u00b7  F3 hides it  \u00b7  PageUp / PageDown turn the pages", 26, TextAnchor::MiddleLeft,
        ui::kMuted, true);
  DebugManager* manager = out.debugManager = viewer->AddComponent<DebugManager>();
  // The three buttons hang from the middle of the panel's lower edge. Steps of 330 with a width of
  // 290 leave 40 between them.
  ui::ButtonParts previous = ui::MakeButton(scene, "DebugPrevious", panel, {0.5f, 0.0f}, {-330, 54}, {290, 72},
                                            "Previous", "icon_left", ui::kBack, 30);
  ui::ButtonParts next =
      ui::MakeButton(scene, "DebugNext", panel, {0.5f, 0.0f}, {0, 54}, {290, 72}, "Next", "icon_right", ui::kBack, 30);
  ui::ButtonParts stop = ui::MakeButton(scene, "DebugStop", panel, {0.5f, 0.0f}, {330, 54}, {290, 72}, "Stop / go",
                                        "icon_close", ui::kDanger, 30);
  previous.button->onClick.AddListener([manager] { manager->OnBtxPrevClick(); });
  next.button->onClick.AddListener([manager] { manager->OnBtnNextClick(); });
  stop.button->onClick.AddListener([manager] { manager->OnBtnStopClick(); });
  out.debugPrevious = previous.button;
  out.debugNext = next.button;
  out.debugStop = stop.button;
  panel->SetActive(false);
}

// ---- wiring ----

void WireAds(const Tuning& t, const GameSceneObjects& objects) {
  // Without an ad manager nothing is wired: neither the timings nor the reward callback are set.
  AdManager* ads = objects.match.adManager;
  if (ads == nullptr) return;
  HouseAds& house = ads->houseAds();
  house.closeDelay = t.interstitialCloseDelay;
  house.rewardSeconds = t.rewardedSeconds;
  // The order matters in this braced list: first the seconds before the first card, then the
  // seconds between cards.
  house.cap = {t.interstitialFirstAfterSeconds, t.interstitialEverySeconds};
  ads->gameOverCardSeconds = t.gameOverCardSeconds;
  // The end of the rewarded countdown is the grant of the continue.
  ISManager* continues = objects.match.isManager;
  // The pointer is copied now, so a manager set in the match objects later would not be seen. If
  // it is null the countdown ends without a grant. Despite its name, dummmyCall is what grants the
  // continue here.
  house.onReward = [continues] {
    if (continues != nullptr) continues->dummmyCall();
  };
}

}  // namespace

// Everything is created once and handed back as plain pointers. The builders take the components
// by reference, so each component is added to its canvas before the builder that fills it is
// called.
ServiceSceneObjects BuildServiceScreens(Scene& scene, const Tuning& t, const GameSceneObjects& objects) {
  ServiceSceneObjects out;
  out.pump = scene.CreateGameObject("ServicePump")->AddComponent<ServicePump>();
  WireAds(t, objects);
  out.rateManager = scene.CreateGameObject("RateManager")->AddComponent<RateManager>();
  out.rateManager->androidAppStoreUrl = t.androidAppStoreUrl;
  out.rateManager->iOSAppStoreUrl = t.iOSAppStoreUrl;

  GameObject* servicesCanvas = ui::MakeCanvas(scene, "ServicesCanvas", 60);
  // Added to the canvas, which stays active, rather than to a screen, since both screens start
  // hidden.
  GameServicesScreens* screens = out.servicesScreens = servicesCanvas->AddComponent<GameServicesScreens>();
  screens->catalog = t.achievements;
  BuildLeaderboard(scene, servicesCanvas, *screens, out);
  BuildAchievements(scene, servicesCanvas, *screens, out);

  GameObject* adsCanvas = ui::MakeCanvas(scene, "AdsCanvas", 70);
  HouseAdView* view = out.adView = adsCanvas->AddComponent<HouseAdView>();
  // The banner stays under every dialog, the house ads' own cards included.
  GameObject* bannerCanvas = ui::MakeCanvas(scene, "BannerCanvas", 55);
  view->ads = objects.match.adManager;
  // Takes the screen pointers as they stand at this moment, so the match screens must have been
  // built already. Without a match controller the list stays as the component made it.
  if (GameManager* gm = objects.match.gameManager) {
    view->matchScreens = {gm->InGameCanvas, gm->scoreboardCanvas, gm->scoreboardCanvas_Duel};
  }
  BuildBanner(scene, bannerCanvas, *view);
  BuildInterstitial(scene, adsCanvas, *view, out);
  BuildRewarded(scene, adsCanvas, *view, out);

  BuildConsent(scene, t, out);
  // A missing match controller is passed on as a null screen, which makes the builder create the
  // keeper alone.
  BuildPraiseTexts(scene, t, objects.match.gameManager != nullptr ? objects.match.gameManager->InGameCanvas : nullptr,
                   out);
  BuildToast(scene, t, objects.loadingUI, out);
  BuildDebug(scene, out);
  return out;
}

ServiceMenuButtons BuildServiceMenuButtons(Scene& scene, const Tuning& t, GameObject* menu) {
  ServiceMenuButtons out;
  // The right-hand side of the menu, one above the other, the lower one level with the look
  // board's buttons on the left. Laid out on the reference layout, which shrinks to fit the
  // window as the look board's does; on a tall window, where the board goes under the card,
  // they go under its buttons, so they never run off the right edge.
  const float x = -t.lookBoardDefaultPos.x, y = t.lookBoardDefaultPos.y - 285.0f;
  // The buttons sit in a frame of the full reference size, so fitting the frame scales and shifts
  // both together. With a look board at {-700, 100}, for example, x is 700 and y is -185, which
  // puts the leaderboard button at -79 and the achievements button at -185.
  GameObject* frame = Node(scene, "ServiceButtonsFrame", menu, kCentre, kCentre, {0, 0}, {1920, 1080});
  auto* fit = frame->AddComponent<FitInside>();
  // The limit is width over height: a 1920 x 1080 window has 1.78 and keeps the side column, a
  // 1080 x 1920 one has 0.56 and counts as narrow.
  fit->narrowAspect = 1.2f;
  // The shift of -x cancels the buttons' own x, so the column ends up centred, and 916 lower than
  // in the wide layout.
  fit->narrowShift = {-x, -916.0f};
  // The pitch of 106 against a height of 92 leaves 14 between the two buttons.
  out.leaderboard = ui::MakeButton(scene, "LeaderboardButton", frame, kCentre, {x, y + 106}, {400, 92}, "Leaderboard",
                                   "icon_trophy", kProgress, 34);
  out.achievements = ui::MakeButton(scene, "AchievementsButton", frame, kCentre, {x, y}, {400, 92}, "Achievements",
                                    "icon_star", kProgress, 34);
  return out;
}

}  // namespace wl

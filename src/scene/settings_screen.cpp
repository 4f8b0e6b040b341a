/*
 * Builds the settings card as a tree of nodes under the screen it is given and wires its buttons,
 * slider and text field to two components on that screen, SettingsManager and MoreSettings. Small
 * helpers make captions, options, tabs and on/off rows; one builder per tab puts them together.
 * Most control pointers go both into the returned SettingsScreen and into the component that works
 * with them, so the two must name the same objects. A Nav list is passed through the builders and
 * gathers focusable controls in the order they are made, and it is handed to KeyboardNavigation at
 * the end.
 */
#include "scene/settings_screen.h"

#include <string>
#include <vector>

#include "menus/back_key.h"
#include "menus/keyboard_navigation.h"
#include "menus/more_settings.h"
#include "menus/settings_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/fit_inside.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scene/ui_kit.h"

namespace wl {
namespace {

using ui::Label;
using ui::Node;

using namespace ui::anchor;
constexpr Color kDialog = Color::FromBytes(22, 26, 40);
constexpr Color kOption = Color::FromBytes(92, 110, 232);
// These sprite names also go to both components as their on and off sprites, so a choice repainted
// later matches the look the builders give it.
constexpr const char* kChosen = "ui_button";
constexpr const char* kNotChosen = "ui_button_outline";

// Where the rows' captions start and the option pairs stand, from the card's centre.
constexpr float kCaptionX = -560.0f;
// Options are 300 wide, so the pair covers -110 to 190 and 220 to 520, with a gap of 30 between
// them.
constexpr float kFirstOptionX = 40.0f;
constexpr float kSecondOptionX = 370.0f;

// Build order is list order: the three tabs, then the controls of each tab, then Close. Controls
// on hidden tabs are in the list too.
struct Nav {
  std::vector<KeyboardNavigation::Item> items;
  void Add(const ui::ButtonParts& parts) { items.push_back({parts.button->gameObject(), parts.focusRing}); }
};

// With a note, the title moves up 16 and the note sits 26 below the row's line: at y 170 they
// stand at 186 and 144. Without one the title stays on the line itself. The title also names the
// nodes, so two rows with one title would share node names.
void Caption(Scene& scene, GameObject* panel, float y, const std::string& title, const std::string& note) {
  Label(scene, title + "Caption", panel, kCentre, kLeft, {kCaptionX, note.empty() ? y : y + 16}, {520, 50}, title, 36,
        TextAnchor::MiddleLeft, ui::kText, true);
  if (!note.empty()) {
    Label(scene, title + "Note", panel, kCentre, kLeft, {kCaptionX, y - 26}, {520, 36}, note, 24,
          TextAnchor::MiddleLeft, ui::kMuted);
  }
}

// Makes one choice of a pair and enters it in the keyboard order. It always starts outlined, since
// which choice is in force is not known here.
ui::ButtonParts Option(Scene& scene, const std::string& name, GameObject* panel, float x, float y,
                       const std::string& caption, const std::string& icon, Nav& nav) {
  ui::ButtonParts parts = ui::MakeButton(scene, name, panel, kCentre, {x, y}, {300, 84}, caption, icon, kOption, 32);
  // Replaces the sprite MakeButton gave; the button's object must carry an Image, as the result is
  // used unchecked.
  parts.button->GetComponent<Image>()->sprite = kNotChosen;
  nav.Add(parts);
  return parts;
}

// A tab button, with the dark overlay it wears while its tab is not the one shown.
ui::ButtonParts Tab(Scene& scene, const std::string& name, GameObject* card, float x, const std::string& caption,
                    const std::string& icon, GameObject*& unselected, Nav& nav) {
  // Tabs are 320 wide and stand 350 apart, which leaves 30 between neighbours.
  ui::ButtonParts tab = ui::MakeButton(scene, name, card, kCentre, {x, 275}, {320, 88}, caption, icon, kOption, 36);
  // A child of the button, so it moves and hides with it. The pointer goes out through
  // `unselected`, which the callers bind directly to a field of the manager.
  GameObject* overlay = ui::FullNode(scene, name + "UnSelected", tab.button->gameObject(), true);
  ui::AddRounded(overlay, "ui_button", Color(0.05f, 0.06f, 0.1f, 0.62f), 28);
  unselected = overlay;
  nav.Add(tab);
  return tab;
}

// All three panels share one place and start hidden, so none shows until it is switched on. The
// height of 480 round -30 spans -270 to 210, clear of the tabs above (from 231) and the key hints
// below (from -282).
GameObject* TabPanel(Scene& scene, const std::string& name, GameObject* card) {
  GameObject* panel = Node(scene, name, card, kCentre, kCentre, {0, -30}, {1240, 480});
  panel->SetActive(false);
  return panel;
}

// Lays out the row and fills `on` and `off`, but adds no listeners: each caller connects the two
// buttons itself. The name is a prefix, so "Effects" gives "EffectsOn" and "EffectsOff".
ui::ButtonParts OnOffRow(Scene& scene, GameObject* parent, const std::string& name, float y, const std::string& title,
                         const std::string& note, Nav& nav, Button*& on, Button*& off) {
  Caption(scene, parent, y, title, note);
  ui::ButtonParts onParts = Option(scene, name + "On", parent, kFirstOptionX, y, "On", "", nav);
  on = onParts.button;
  off = Option(scene, name + "Off", parent, kSecondOptionX, y, "Off", "", nav).button;
  return onParts;
}

// The effects buttons are connected here, while the music buttons only get their pointers stored;
// BuildSettingsScreen adds their listeners afterwards.
void BuildSoundTab(Scene& scene, GameObject* panel, SettingsScreen& out, SettingsManager& m, MoreSettings& more,
                   Nav& nav) {
  Caption(scene, panel, 170, "Music", "on a loop");
  ui::ButtonParts toggle =
      ui::MakeRoundButton(scene, "MusicToggle", panel, kCentre, kCentre, {-160, 170}, 96, "icon_sound_on", kOption);
  nav.Add(toggle);
  out.musicToggle = m.musicToggleButton = toggle.button;
  out.musicOn = m.musicOnButton = Option(scene, "MusicOn", panel, kFirstOptionX, 170, "On", "", nav).button;
  out.musicOff = m.musicOffButton = Option(scene, "MusicOff", panel, kSecondOptionX, 170, "Off", "", nav).button;

  Caption(scene, panel, 55, "Volume", "");
  // The ring is 14 larger than the slider each way, which leaves a rim of 7 all round. It is made
  // before the slider so that it lies beneath it.
  GameObject* focus = Node(scene, "VolumeSliderFocus", panel, kCentre, kCentre, {120, 55}, {574, 54});
  ui::AddRounded(focus, "ui_pill", ui::kFocus, 27);
  focus->SetActive(false);
  out.volumeSlider = m.soundVolumeSlider = ui::MakeSlider(scene, "VolumeSlider", panel, {120, 55}, {560, 40});
  // A slider has no ButtonParts, so its object and its ring are paired by hand.
  nav.items.push_back({out.volumeSlider->gameObject(), focus});
  m.soundPercent = Label(scene, "VolumePercent", panel, kCentre, kLeft, {440, 55}, {160, 50}, "", 34,
                         TextAnchor::MiddleLeft, ui::kText, true);

  OnOffRow(scene, panel, "Effects", -60, "Sound effects", "eating, kills, buttons", nav, out.effectsOn, out.effectsOff);
  // Copied only after OnOffRow has filled the two fields; before that they are null.
  more.effectsOnButton = out.effectsOn;
  more.effectsOffButton = out.effectsOff;
  // The listeners run long after this function returns, so they hold the component's address by
  // value. The component must live as long as the buttons can be pressed.
  MoreSettings* keeper = &more;
  out.effectsOn->onClick.AddListener([keeper] { keeper->EffectsClicked(true); });
  out.effectsOff->onClick.AddListener([keeper] { keeper->EffectsClicked(false); });
  Label(scene, "SoundHint", panel, kCentre, kCentre, {0, -175}, {1100, 50},
        "\u2190 \u2192 move the volume while it is chosen", 26, TextAnchor::MiddleCenter, ui::kMuted);
}

// The chosen hand looks as every chosen option does, filled: the fill lies under the hand's
// outlined button and shows while its hand is chosen.
GameObject* HandMarker(Scene& scene, const std::string& name, GameObject* panel, float x, float y) {
  // Same centre and size as the Option made over it, so the fill matches the outline exactly.
  GameObject* fill = Node(scene, name, panel, kCentre, kCentre, {x, y}, {300, 84});
  ui::AddRounded(fill, kChosen, kOption, 28);
  fill->SetActive(false);
  return fill;
}

void BuildControlsTab(Scene& scene, GameObject* panel, SettingsScreen& out, SettingsManager& m, MoreSettings& more,
                      Nav& nav) {
  Caption(scene, panel, 170, "Steering", "a stick in place, or drag anywhere");
  out.fixedJoystick = m.fixedJoystickButton =
      Option(scene, "FixedJoystick", panel, kFirstOptionX, 170, "Joystick", "", nav).button;
  out.freeSteering = m.freeJoystickButton =
      Option(scene, "FreeSteering", panel, kSecondOptionX, 170, "Free drag", "", nav).button;
  Caption(scene, panel, 55, "Hand", "the side the steering suits");
  // Both fills are made before the hand buttons, which puts them underneath. The manager is given
  // these fills and not the buttons, unlike the steering pair above.
  m.leftHandSelected = HandMarker(scene, "LeftHandSelected", panel, kFirstOptionX, 55);
  m.rightHandSelected = HandMarker(scene, "RightHandSelected", panel, kSecondOptionX, 55);
  out.leftHand = Option(scene, "LeftHand", panel, kFirstOptionX, 55, "Left", "", nav).button;
  out.rightHand = Option(scene, "RightHand", panel, kSecondOptionX, 55, "Right", "", nav).button;

  OnOffRow(scene, panel, "PointerSteering", -60, "Mouse steering", "follow the pointer, hold to sprint", nav,
           out.pointerOn, out.pointerOff);
  more.pointerOnButton = out.pointerOn;
  more.pointerOffButton = out.pointerOff;
  MoreSettings* keeper = &more;
  out.pointerOn->onClick.AddListener([keeper] { keeper->PointerSteeringClicked(true); });
  out.pointerOff->onClick.AddListener([keeper] { keeper->PointerSteeringClicked(false); });
  Label(scene, "ControlsHint", panel, kCentre, kCentre, {0, -175}, {1100, 80},
        "Your choice takes effect in your next match. The arrow keys, WASD and a gamepad steer whatever you choose.",
        26, TextAnchor::MiddleCenter, ui::kMuted);
}

void BuildMoreTab(Scene& scene, GameObject* panel, SettingsScreen& out, MoreSettings& more, Nav& nav) {
  MoreSettings* keeper = &more;
  Caption(scene, panel, 170, "Online server", "where the Online control plays");
  // Centred between the two option columns, (40 + 370) / 2 = 205, and 630 wide, so it spans -110
  // to 520, just as a pair of options does.
  ui::FieldParts server =
      ui::MakeTextField(scene, "ServerField", panel, kCentre, {(kFirstOptionX + kSecondOptionX) / 2, 170}, {630, 84},
                        "ws://host:port", 120);
  nav.items.push_back({server.field->gameObject(), server.focusRing});
  out.serverField = more.serverField = server.field;
  server.field->onEndEdit.AddListener([keeper](const std::string& typed) { keeper->ServerAddressEntered(typed); });
  Text* folder = more.dataFolderText = Label(scene, "DataFolder", panel, kCentre, kCentre, {0, 95}, {1180, 40}, "", 26,
                                             TextAnchor::MiddleCenter, ui::kMuted);
  // A long path must stay on one line: the label is 40 high, and a second line would run towards
  // the fullscreen row.
  folder->wrap = false;

  // Last of the choices: where the window cannot change it, the row is hidden.
  GameObject* fullscreenRow = Node(scene, "FullscreenRow", panel, kCentre, kCentre, {0, 15}, {1240, 90});
  // The y of 0 is relative to the row node, which itself stands at 15. With caption and buttons
  // all under that node, switching it off hides them together.
  OnOffRow(scene, fullscreenRow, "Fullscreen", 0, "Fullscreen", "F11 or Alt+Enter too", nav, out.fullscreenOn,
           out.fullscreenOff);
  more.fullscreenOnButton = out.fullscreenOn;
  more.fullscreenOffButton = out.fullscreenOff;
  more.fullscreenRow = fullscreenRow;
  out.fullscreenOn->onClick.AddListener([keeper] { keeper->FullscreenClicked(true); });
  out.fullscreenOff->onClick.AddListener([keeper] { keeper->FullscreenClicked(false); });

  Label(scene, "Credits", panel, kCentre, kCentre, {0, -150}, {1180, 120},
        "Credits  \u00b7  Fonts: DejaVu Sans (Bitstream Vera and DejaVu font licence, free to use and share) and "
        "Noto Color Emoji (SIL Open Font License 1.1).  Built with SDL2 and SDL2_ttf (zlib licence).  The music, "
        "the sounds and every picture are made by the game's own code.",
        24, TextAnchor::MiddleCenter, ui::kMuted);
}

}  // namespace

// The order matters: the components come first because the builders store pointers in them, then
// the panels as parents, then the tabs' contents, and only then the listeners that use the filled
// fields of `out`. The returned struct holds plain pointers and owns nothing.
SettingsScreen BuildSettingsScreen(Scene& scene, const Tuning& /*tuning*/, GameObject* screen, AudioSource* bgMusic) {
  SettingsScreen out;
  ui::AddImage(screen, "", ui::kShade, true);  // the menu under it is out of reach
  // The frame is 20 larger than the card on every side, which keeps a margin round it.
  GameObject* frame = Node(scene, "SettingsFrame", screen, kCentre, kCentre, {0, 0}, {1400, 900});
  frame->AddComponent<FitInside>();
  GameObject* card = ui::Panel(scene, "SettingsCard", frame, kCentre, kCentre, {0, 0}, {1360, 860}, kDialog, 36);
  ui::Icon(scene, "SettingsIcon", card, kCentre, {-190, 372}, 66, "icon_settings", ui::kMuted);
  Label(scene, "SettingsTitle", card, kCentre, kCentre, {30, 370}, {400, 80}, "SETTINGS", 60, TextAnchor::MiddleCenter,
        ui::kText, true);

  SettingsManager* m = out.manager = screen->AddComponent<SettingsManager>();
  m->bgMusic = bgMusic;
  m->OnButtonSprite = kChosen;
  m->OffButtonSprite = kNotChosen;
  // The desktop's choices stand on all three tabs; their keeper refreshes them with the screen.
  MoreSettings* more = out.more = screen->AddComponent<MoreSettings>();
  more->OnButtonSprite = kChosen;
  more->OffButtonSprite = kNotChosen;
  Nav nav;
  out.soundTab = m->soundsSettingsButton =
      Tab(scene, "SoundTab", card, -350, "Sound", "icon_sound_on", m->soundsUnSelectedHighlight, nav).button;
  out.controlsTab = m->controlsSettingsButton =
      Tab(scene, "ControlsTab", card, 0, "Controls", "icon_bolt", m->controlsUnSelectedHighlight, nav).button;
  out.moreTab = m->moreSettingsButton =
      Tab(scene, "MoreTab", card, 350, "More", "icon_star", m->moreUnSelectedHighlight, nav).button;
  out.soundTab->onClick.AddListener([m] { m->SoundSettingsButtonClicked(); });
  out.controlsTab->onClick.AddListener([m] { m->ControlSettingsButtonClicked(); });
  out.moreTab->onClick.AddListener([m] { m->MoreSettingsButtonClicked(); });

  m->soundsElement = TabPanel(scene, "SoundPanel", card);
  m->controlsElement = TabPanel(scene, "ControlsPanel", card);
  m->moreElement = TabPanel(scene, "MorePanel", card);
  // These calls fill `out.musicToggle` and the other buttons used below, which are null until
  // then.
  BuildSoundTab(scene, m->soundsElement, out, *m, *more, nav);
  BuildControlsTab(scene, m->controlsElement, out, *m, *more, nav);
  BuildMoreTab(scene, m->moreElement, out, *more, nav);
  out.musicToggle->onClick.AddListener([m] { m->SoundTogglButtonClicked(); });
  // The on and off buttons choose; the toggle flips.
  out.musicOn->onClick.AddListener([m] {
    // The flag is read at each press. Without the check, pressing On while the music is already on
    // would flip it off.
    if (m->ifMusicOff) m->SoundTogglButtonClicked();
  });
  out.musicOff->onClick.AddListener([m] {
    // The mirror case: Off acts only while the music is on, so a second press changes nothing.
    if (!m->ifMusicOff) m->SoundTogglButtonClicked();
  });
  out.fixedJoystick->onClick.AddListener([m] { m->FixedJoyStickSelectedClicked(); });
  out.freeSteering->onClick.AddListener([m] { m->FreeJoyStickSelectedClicked(); });
  out.leftHand->onClick.AddListener([m] { m->LeftHandLayoutSelectedClicked(); });
  out.rightHand->onClick.AddListener([m] { m->RightHandLayoutSelectedClicked(); });

  ui::ButtonParts close =
      ui::MakeButton(scene, "SettingsClose", card, kCentre, {0, -376}, {320, 92}, "Close", "icon_close", ui::kBack, 38);
  // On the button itself, so leaving by key takes the same path as a click.
  close.button->gameObject()->AddComponent<BackKey>();
  // Closing only hides the screen. Nothing is destroyed, so the pointers in `out` and in the
  // components stay valid for the next opening.
  close.button->onClick.AddListener([screen] { screen->SetActive(false); });
  out.closeButton = close.button;
  nav.Add(close);
  ui::HintLabel(scene, "SettingsKeys", card, kCentre, kCentre, {0, -300}, {1200, 36},
                {"Tab or arrows choose  \u00b7  Enter presses  \u00b7  Esc closes", "",
                 "The pad chooses  \u00b7  A presses  \u00b7  B closes", ""},
                24);
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  // Taken last, once Close is in the list; a control added to `nav` after this line would not be
  // reached by the keys.
  keys->items = nav.items;
  return out;
}

}  // namespace wl

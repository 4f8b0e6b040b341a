// The colour screen: the rings, their toggles, the palette and the transparency slider, as a
// player uses them, and what each stores.
#include <gtest/gtest.h>

#include <string>

#include "look/color_pallette.h"
#include "look/color_selection_manager.h"
#include "look/color_text.h"
#include "look/look_screens_fixture.h"
#include "look/lookn_feel_display.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scene/art/look_art.h"
#include "snake/color_template.h"

namespace wl {
namespace {

// Alpha is set to 1 before comparing, so a moved transparency slider can't turn a match into '?';
// r1 and r2 must therefore be opaque colours. r1 is tested first, so if both are equal every
// matching segment reads '1'.
std::string Segments(const LooknFeelDisplay* p, Color r1, Color r2) {
  std::string out;
  for (const Image* segment : p->Segments()) {
    const Color c = segment->color.WithAlpha(1.0f);
    out += c == r1 ? '1' : c == r2 ? '2' : '?';
  }
  return out;
}

class ColourScreenTest : public ::testing::Test {
 protected:
  // The screen has to be opened before _instance is read. A failed ASSERT here makes gtest skip
  // the test body, so no test goes on to use a null c.
  void SetUp() override {
    f.OpenColours();
    c = ColorSelectionManager::_instance;
    ASSERT_NE(c, nullptr);
    palette = f.looks().palette;
  }
  GameObject* PaletteObject() const { return palette->gameObject(); }
  std::string Message() const { return c->messageToUser->text; }

  // Built before SetUp runs and destroyed after TearDown. c and palette point into its scene and
  // own nothing, so they are good only as long as f lives.
  LookScreensFixture f;
  ColorSelectionManager* c = nullptr;
  ColorPallette* palette = nullptr;
};

// The fallback of 9 is neither on nor off, so a key that was never written fails the check instead
// of passing as 0. Segments are compared with alpha included, because nothing has moved the slider
// yet.
TEST_F(ColourScreenTest, FirstOpeningCreatesTheRingSwitchesOffAndAllSegmentsWearRingOne) {
  EXPECT_TRUE(PlayerPrefs::HasKey("SecondColorAvailability"));
  EXPECT_EQ(PlayerPrefs::GetInt("SecondColorAvailability", 9), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ThirdColorAvailability", 9), 0);
  EXPECT_EQ(c->secondRingToggleButton->sprite, c->toggleOffButtonSprite);
  EXPECT_EQ(c->thirdRingToggleButton->sprite, c->toggleOffButtonSprite);
  const LooknFeelDisplay* p = f.preview();
  for (const Image* segment : p->Segments()) EXPECT_EQ(segment->color, p->color1);
  EXPECT_EQ(Message(), "Select Color Ring from Right Box");
}

// The expected colour comes from ColorAt with the same fractions as the click, so the test holds
// for a different palette picture. It also ties the click's path through screen and canvas
// coordinates to the sampling. The pick must then agree in four places: the ring, the store, the
// preview and the template.
TEST_F(ColourScreenTest, APaletteTapGivesTheSelectedRingTheColourUnderIt) {
  f.Click("Ring1");
  EXPECT_EQ(Message(), "Tap/Drag to select color");
  EXPECT_TRUE(On(c->ring1));
  f.ClickAt(PaletteObject(), 0.5f, 0.5f);
  const Color picked = palette->ColorAt(0.5f, 0.5f);
  EXPECT_EQ(c->firstAssignedColor->color, picked);
  EXPECT_EQ(PlayerPrefs::GetString("First_ColorValue"), ToColorText(picked));
  EXPECT_FALSE(f.s().prefs().dirty());
  const LooknFeelDisplay* p = f.preview();
  EXPECT_EQ(p->color1, picked);
  EXPECT_EQ(p->selectedColorTemplate->colors[0], picked) << "the next match's snake";
}

// Ring 1 stays selected throughout, so a press wrongly taken for a palette press would change its
// colour at once. Both the shown colour and the stored text are compared after each click, since
// either could change without the other.
TEST_F(ColourScreenTest, OnlyAPressOnThePaletteRecoloursTheRing) {
  f.Click("Ring1");
  const Color before = c->firstAssignedColor->color;
  const std::string stored = PlayerPrefs::GetString("First_ColorValue");
  for (const char* control : {"RingToggle3", "TransparencySlider", "MessageToUser", "RingBox"}) {
    f.Click(control);
    EXPECT_EQ(c->firstAssignedColor->color, before) << control;
    EXPECT_EQ(PlayerPrefs::GetString("First_ColorValue"), stored) << control;
  }
  f.ClickAt(c->gameObject(), 0.97f, 0.03f);  // the screen's own backdrop
  EXPECT_EQ(c->firstAssignedColor->color, before);
}

// SetUp only opens the screen, and no ring is clicked before the palette. Ring 1's text must stay
// as it was and ring 2's key must not appear at all.
TEST_F(ColourScreenTest, APaletteTapWithNoRingSelectedStoresNothing) {
  const std::string stored = PlayerPrefs::GetString("First_ColorValue");
  f.ClickAt(PaletteObject(), 0.2f, 0.8f);
  EXPECT_EQ(PlayerPrefs::GetString("First_ColorValue"), stored);
  EXPECT_FALSE(PlayerPrefs::HasKey("Second_ColorValue"));
}

// Segments take rings 1, 2, 3 in turn, and a ring that is off gives its place to ring 1. With only
// ring 2 on, the six segments read 1, 2, 1, 1, 2, 1.
TEST_F(ColourScreenTest, RingTwoOnShowsItOnEveryThirdSegmentFromTheSecond) {
  EXPECT_FALSE(c->canUseColorOfSecondRing);
  f.Click("Ring2");
  EXPECT_EQ(c->selectedColorRing, nullptr) << "a ring that is off cannot be selected";
  f.Click("RingToggle2");
  EXPECT_EQ(PlayerPrefs::GetInt("SecondColorAvailability", 0), 1);
  EXPECT_EQ(c->secondRingToggleButton->sprite, c->toggleOnButtonSprite);
  f.Click("Ring2");
  f.ClickAt(PaletteObject(), 0.66f, 0.5f);
  const LooknFeelDisplay* p = f.preview();
  EXPECT_EQ(Segments(p, p->color1, palette->ColorAt(0.66f, 0.5f)), "121121");
  EXPECT_EQ(PlayerPrefs::GetString("Second_ColorValue"), ToColorText(palette->ColorAt(0.66f, 0.5f)));
}

// Ring 2 is off when the screen first opens, so this click on ring 3's toggle has to be refused.
// The store, the button picture and the flag are checked apart, because they are three separate
// records of one state.
TEST_F(ColourScreenTest, RingThreeStaysOffWhileRingTwoIsOff) {
  f.Click("RingToggle3");
  EXPECT_EQ(PlayerPrefs::GetInt("ThirdColorAvailability", 9), 0);
  EXPECT_EQ(c->thirdRingToggleButton->sprite, c->toggleOffButtonSprite);
  EXPECT_FALSE(c->canUseColorOfThirdRing);
}

// Ring 2 goes on first, since ring 3 can't be switched on without it. The ASSERT makes sure ring 3
// really was selected; otherwise the later check for null would pass without proving anything.
TEST_F(ColourScreenTest, RingTwoOffTakesRingThreeAndItsSelectionWithIt) {
  f.Click("RingToggle2");
  f.Click("RingToggle3");
  f.Click("Ring3");
  ASSERT_EQ(c->selectedColorRing, c->thirdAssignedColor);
  f.Click("RingToggle2");
  EXPECT_EQ(PlayerPrefs::GetInt("SecondColorAvailability", 9), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ThirdColorAvailability", 9), 0);
  EXPECT_FALSE(c->canUseColorOfSecondRing);
  EXPECT_FALSE(c->canUseColorOfThirdRing);
  EXPECT_EQ(c->selectedColorRing, nullptr);
  // The flags and the selection are checked straight after the click, but a frame is run before
  // the message is read.
  f.player().Frames(1);
  EXPECT_EQ(Message(), "Select Color Ring from Right Box");
}

// What looks selected is what is selected: opened with the mouse, no ring wears an outline
// that could pass for a choice; a ring's mark shows only while its ring is the one the palette
// paints, so when switching ring 2 off clears the selection the mark goes too, and a palette
// tap then (which paints nothing) is not what the screen promised.
TEST_F(ColourScreenTest, OnlyTheSelectedRingLooksSelected) {
  auto shown = [&](const std::string& name) { return f.s().scene().Find(name) != nullptr; };
  auto markedRings = [&] {
    std::string out;
    for (int ring = 1; ring <= 3; ++ring) {
      if (shown("RingMarkFace" + std::to_string(ring))) out += std::to_string(ring);
    }
    return out;
  };
  f.player().Frames(1);
  EXPECT_FALSE(shown("Ring1Focus")) << "the keys' focus is not drawn for the mouse";
  EXPECT_EQ(markedRings(), "");
  f.Click("RingToggle2");
  f.Click("Ring2");
  f.player().Frames(1);
  EXPECT_EQ(markedRings(), "2");
  f.Click("RingToggle2");
  f.player().Frames(1);
  ASSERT_EQ(c->selectedColorRing, nullptr);
  EXPECT_TRUE(On(c->ring2)) << "the mark itself stays as it was";
  EXPECT_EQ(markedRings(), "") << "but shows nothing";
  const std::string before = PlayerPrefs::GetString("Second_ColorValue", "");
  f.ClickAt(PaletteObject(), 0.3f, 0.6f);
  EXPECT_EQ(PlayerPrefs::GetString("Second_ColorValue", ""), before);
  f.Click("Ring1");
  f.player().Frames(1);
  EXPECT_EQ(markedRings(), "1");
  f.ClickAt(PaletteObject(), 0.3f, 0.6f);
  EXPECT_NE(PlayerPrefs::GetString("First_ColorValue", ""), "") << "the ring that looks selected takes the colour";
  // The keys bring the focus outline back, on the control they reach.
  f.player().PressKey(KeyCode::Tab);
  int outlined = 0;
  for (const char* ring : {"Ring1Focus", "Ring2Focus", "Ring3Focus", "PaletteFocus", "TransparencySliderFocus"}) {
    outlined += shown(ring) ? 1 : 0;
  }
  EXPECT_EQ(outlined, 1);
}

// 0.375 and 0.125 are exact in binary, so 37.5 and 12.5 are true ties and go to the even
// neighbour: 38 and 12. The preview's alpha is the reverse of the slider: 0.375 leaves 0.625. The
// last row puts the slider at 0, so the press that follows has to move it.
TEST_F(ColourScreenTest, TheSliderShowsAWholePercentAndStoresTheFractionAtOnce) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {{0.375f, "38%"}, {0.125f, "12%"}, {0.4f, "40%"}, {0.0f, "0%"}};
  for (const auto& k : cases) {
    c->transparencySlider->SetValue(k.value);
    EXPECT_EQ(c->transparencyValueHolder->text, k.shown);
    EXPECT_FLOAT_EQ(f.preview()->firstColorRenderer->color.a, 1.0f - k.value);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerTransparency", -1.0f), k.value) << "stored as it moves";
    EXPECT_FALSE(f.s().prefs().dirty()) << "and saved";
  }
  // A press on the track, as a player sets it.
  f.ClickAt(c->transparencySlider->gameObject(), 0.4f, 0.5f);
  // The value now comes from a screen position, not from a number handed over, hence the wider
  // tolerance.
  EXPECT_NEAR(PlayerPrefs::GetFloat("PlayerTransparency", -1.0f), 0.4f, 0.01f);
}

TEST_F(ColourScreenTest, APaletteTapAfterTheSliderKeepsTheSlidersTransparency) {
  c->transparencySlider->SetValue(0.3f);
  f.Click("Ring1");
  f.ClickAt(PaletteObject(), 0.1f, 0.7f);
  EXPECT_FLOAT_EQ(f.preview()->firstColorRenderer->color.a, 0.7f);
}

TEST_F(ColourScreenTest, TheKeysPickAColourAndMoveTheSlider) {
  // Back, ring 1: Enter selects it; Tab on past the rings and toggles to the palette.
  f.player().PressKey(KeyCode::Return);
  ASSERT_EQ(c->selectedColorRing, c->firstAssignedColor);
  // The count depends on how many controls lie between ring 1 and the palette in the Tab order; a
  // control added there changes it.
  for (int i = 0; i < 5; ++i) f.player().PressKey(KeyCode::Tab);
  // Only the direction of the cursor's move is checked, so the size of an arrow step can change
  // without breaking the test.
  const Vector2 start = palette->cursor();
  f.player().PressKey(KeyCode::RightArrow);
  f.player().PressKey(KeyCode::UpArrow);
  EXPECT_GT(palette->cursor().x, start.x);
  EXPECT_GT(palette->cursor().y, start.y);
  f.player().PressKey(KeyCode::Return);
  EXPECT_EQ(c->firstAssignedColor->color, palette->ColorAt(palette->cursor().x, palette->cursor().y));
  f.player().PressKey(KeyCode::Tab);
  f.player().PressKey(KeyCode::RightArrow);
  f.player().PressKey(KeyCode::RightArrow);
  // The slider starts at 0 and two presses bring it to 0.1, so one arrow press is worth 0.05.
  EXPECT_FLOAT_EQ(c->transparencySlider->value(), 0.1f);
  f.player().PressKey(KeyCode::Escape);
  EXPECT_TRUE(On(f.s().objects().menuUI));
  // Read after the screen has closed: leaving with Escape must keep the value set by the keys.
  EXPECT_NEAR(PlayerPrefs::GetFloat("PlayerTransparency", -1.0f), 0.1f, 1e-6f);
}

// Each value needs a fixture of its own, because the seed has to be in the store before the scene
// is built. 3.0 becomes 1 and leaves an alpha of 0; -0.5 becomes 0 and leaves 1. The store must
// hold the corrected number too, not only the slider.
TEST(ColourScreenStoreTest, ADamagedStoredTransparencyIsReadBackIntoRange) {
  for (float stored : {3.0f, -0.5f}) {
    LookScreensFixture f([&](PreferenceStore& prefs) { prefs.SetFloat("PlayerTransparency", stored); });
    f.OpenColours();
    const float expected = stored > 1.0f ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(ColorSelectionManager::_instance->transparencySlider->value(), expected);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerTransparency", -1.0f), expected);
    EXPECT_FLOAT_EQ(f.preview()->firstColorRenderer->color.a, 1.0f - expected);
  }
}

// The palette stands alone here, without a scene, as ColorAt needs only its plate. u runs through
// the hues, so red lies at 0 and green a third of the way across. The bounds are loose because a
// sample may blend neighbouring pixels.
TEST(ColourPaletteTest, HueRunsAcrossLightnessDownWithGreysAlongTheBottom) {
  const PixelImage picture = art::ColorPalettePicture();
  ColorPallette palette;
  palette.colorPlate = picture;
  // The full colours run a little above the middle of the colour field.
  const Color red = palette.ColorAt(0.0f, 0.565f), green = palette.ColorAt(1.0f / 3.0f, 0.565f);
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.g, 0.2f);
  EXPECT_GT(green.g, 0.9f);
  EXPECT_LT(green.r, 0.2f);
  EXPECT_GT(palette.ColorAt(0.5f, 0.99f).g, 0.85f) << "light at the top";
  EXPECT_LT(palette.ColorAt(0.5f, 0.18f).g, 0.3f) << "dark at the bottom of the colours";
  const Color white = palette.ColorAt(0.0f, 0.02f), black = palette.ColorAt(1.0f, 0.02f);
  EXPECT_GT(white.r + white.g + white.b, 2.9f);
  EXPECT_LT(black.r + black.g + black.b, 0.1f);
  // Equal channels are what make a grey, whatever its lightness, so no particular shade is
  // expected.
  const Color grey = palette.ColorAt(0.5f, 0.05f);
  EXPECT_NEAR(grey.r, grey.g, 1e-6f);
  EXPECT_NEAR(grey.g, grey.b, 1e-6f);
  // Between pixels the colour is blended, and points outside take the nearest edge.
  EXPECT_EQ(palette.ColorAt(-3.0f, 0.565f), red);
  // A v of 7 is held to 1, just as the u of -3 above is held to 0.
  EXPECT_EQ(palette.ColorAt(0.7f, 7.0f), palette.ColorAt(0.7f, 1.0f));
}

}  // namespace
}  // namespace wl

// The look preview on the menu's board: what it reads from the store when it first starts,
// and how it shows the colours, the transparency and the mask the look screens give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/color_text.h"
#include "look/look_screens_fixture.h"
#include "look/lookn_feel_display.h"
#include "match/game_manager.h"
#include "menus/floater.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/tuning.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"

namespace wl {
namespace {

// All three are opaque and differ from one another, which lets Segments below tell the rings apart
// after it has set alpha to 1.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGold = Color::FromBytes(255, 184, 48);

std::string Segments(const LooknFeelDisplay* p) {
  // One letter a segment: which ring's colour it wears.
  std::string out;
  // Rings are tried in order, so a segment whose colour belongs to two rings gets the lower
  // number. Tests that read this text must give the rings different colours.
  for (const Image* segment : p->Segments()) {
    const Color c = segment->color.WithAlpha(1.0f);
    out += c == p->color1 ? '1' : c == p->color2 ? '2' : c == p->color3 ? '3' : '?';
  }
  return out;
}

// No seed is given, so whatever is found in the store was written by the start itself. The
// fallbacks of 99 and -1 differ from the expected values and so expose a missing key. Each look
// text holds three colours end to end, one for each ring, all the default here.
TEST(LookPreviewTest, FirstStartWritesTheDefaultLookAndShowsThePlainHead) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  const Color start = Tuning{}.defaultSkinColor;
  const std::string t = ToColorText(start);
  EXPECT_EQ(PlayerPrefs::GetString("First_ColorValue"), t);
  EXPECT_EQ(PlayerPrefs::GetString("PREFS_INITIAL_SNAKE_COLOUR"), t + t + t);
  EXPECT_EQ(PlayerPrefs::GetString("PREFS_CURRENT_SNAKE_COLOUR"), t + t + t) << "untouched, the two look texts agree";
  EXPECT_TRUE(PlayerPrefs::HasKey("PlayerTransparency"));
  EXPECT_EQ(PlayerPrefs::GetFloat("PlayerTransparency", -1.0f), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", 99), -1);
  for (const Image* segment : p->Segments()) EXPECT_EQ(segment->color, start);
  EXPECT_EQ(p->maskRenderer->color, start) << "the plain head wears ring 1";
  EXPECT_EQ(p->maskRenderer->sprite, p->defaultSkin);
  EXPECT_TRUE(On(p->eyes));
  EXPECT_FALSE(f.s().prefs().dirty()) << "saved";
  // The player's snake is drawn from the template the preview keeps.
  EXPECT_EQ(p->selectedColorTemplate->colors[0], start);
}

// All three colours are stored in every case, and only the two switches differ. The colour of a
// ring that is off must be ignored and its segments given to ring 1: with ring 2 off and ring 3
// on, 123123 becomes 113113.
TEST(LookPreviewTest, StoredRingsAreReadOnlyWhenTheirRingIsInUse) {
  const struct {
    int second, third;
    const char* segments;
  } cases[] = {{0, 0, "111111"}, {1, 0, "121121"}, {1, 1, "123123"}, {0, 1, "113113"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.segments));
    LookScreensFixture f([&](PreferenceStore& prefs) {
      prefs.SetString("First_ColorValue", ToColorText(kRed));
      prefs.SetString("Second_ColorValue", ToColorText(kBlue));
      prefs.SetString("Third_ColorValue", ToColorText(kGold));
      prefs.SetInt("SecondColorAvailability", c.second);
      prefs.SetInt("ThirdColorAvailability", c.third);
    });
    LooknFeelDisplay* p = f.preview();
    EXPECT_EQ(p->color1, kRed);
    EXPECT_EQ(Segments(p), c.segments);
    // The template follows the same rule as the segments: its second entry falls back to red when
    // ring 2 is off.
    EXPECT_EQ(p->selectedColorTemplate->colors[1], c.second == 1 ? kBlue : kRed);
  }
}

// Valid numbers run from 0 to 72, with -1 for no mask. Anything above falls to 0, so 73 and 500
// both give the first mask, and anything below falls to -1, as -7 does. The corrected number must
// also be stored and saved.
TEST(LookPreviewTest, AStoredMaskOutsideTheCatalogueIsReadBackIntoIt) {
  const struct { int stored, kept; } cases[] = {{500, 0}, {73, 0}, {-7, -1}, {-1, -1}, {5, 5}, {72, 72}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    LookScreensFixture f([&](PreferenceStore& prefs) { prefs.SetInt("PlayerMask", c.stored); });
    LooknFeelDisplay* p = f.preview();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", 99), c.kept);
    EXPECT_FALSE(f.s().prefs().dirty());
    // Three ways of showing a choice follow from the kept number: -1 takes this branch, 72 is a
    // hat and goes over the plain head, while 0 and 5 replace the head's picture.
    if (c.kept == -1) {
      EXPECT_TRUE(On(p->eyes));
      EXPECT_EQ(p->maskRenderer->color, p->color1);
    } else if (MaskManager::instance->IsHat(c.kept)) {
      EXPECT_EQ(p->hatRenderer->sprite, "mask_" + std::to_string(c.kept));
      EXPECT_EQ(p->maskRenderer->sprite, p->defaultSkin);
    } else {
      EXPECT_EQ(p->maskRenderer->sprite, "mask_" + std::to_string(c.kept));
      EXPECT_EQ(p->maskRenderer->color, Color::white()) << "a mask picture is shown untinted";
      EXPECT_FALSE(On(p->eyes));
    }
  }
}

// The 5 comes from the seed and nothing was picked in this run, so the start has to raise the
// flag. A mask picked on the mask screen must leave it at 0.
TEST(LookPreviewTest, AStoredMaskDifferentFromTheOneChosenThisRunIsNotedAsAChange) {
  LookScreensFixture f([](PreferenceStore& prefs) { prefs.SetInt("PlayerMask", 5); });
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_MASK_CHANGED", 0), 1);
}

TEST(LookPreviewTest, WithoutAStoredMaskThePlainHeadTakesRingOnesColour) {
  // Before the preview has started, the store holds no mask: that is no mask, not mask 0.
  Scene scene;
  // The same call is made at the start and at the end, so that this test and its neighbours don't
  // share stored values.
  PlayerPrefs::Use(nullptr);
  LooknFeelDisplay* p = nullptr;
  Image* head = nullptr;
  scene.Build([&] {
    p = scene.CreateGameObject("preview")->AddComponent<LooknFeelDisplay>();
    head = scene.CreateGameObject("head")->AddComponent<Image>();
    p->maskRenderer = head;
  });
  // Called straight after the build with no frame run, and with only maskRenderer set, so the
  // colour must arrive without the preview's start or its other parts.
  p->SetSnakeColorInDisplay(kRed, kBlue, kGold);
  EXPECT_EQ(head->color, kRed);
  PlayerPrefs::Use(nullptr);
}

// The number passed becomes the alpha itself, so 0.6 leaves the head more solid than 0.4 would.
// This is the reverse of the slider's scale, where a higher value shows less.
TEST(LookPreviewTest, TransparencyReachesTheHeadAndSegmentsButNotTheHat) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  // Gives the hat a known alpha of 1 beforehand, so the check below can tell whether the call
  // touched it.
  p->hatRenderer->color = Color::white();
  p->SetTransparency(0.6f);
  EXPECT_FLOAT_EQ(p->maskRenderer->color.a, 0.6f);
  for (const Image* segment : p->Segments()) EXPECT_FLOAT_EQ(segment->color.a, 0.6f);
  EXPECT_FLOAT_EQ(p->hatRenderer->color.a, 1.0f);
  EXPECT_FLOAT_EQ(p->eyes->GetComponent<Image>()->color.a, 1.0f);
}

// 65 lies in the smiley range, 64 to 70. The stored number and the sprite name are set to the same
// item, as they are when a player picks it. The picture itself stays white, and only the element
// behind it takes ring 1's colour.
TEST(LookPreviewTest, ASmileyIsShownTwiceOverTheHeadTheElementTintedWithRingOne) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  PlayerPrefs::SetInt("PlayerMask", 65);
  p->SetSnakeMaskOnDisplay("mask_65");
  EXPECT_EQ(p->maskRenderer->sprite, "mask_65");
  EXPECT_EQ(p->maskRenderer->color, Color::white());
  EXPECT_TRUE(On(p->smiley));
  EXPECT_EQ(p->smiley->GetComponent<Image>()->color, p->color1);
  EXPECT_EQ(p->smiley_image->sprite, "mask_65");
  EXPECT_FALSE(On(p->eyes));
}

// Choosing the hat sets its picture but leaves its object off. 71 is a hat, so the head must keep
// the default skin, ring 1's colour and its eyes.
TEST(LookPreviewTest, AHatIsShownOnlyOnceThePreviewComesBackAfterADuelWon) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  GameObject* hat = p->hatRenderer->gameObject();
  PlayerPrefs::SetInt("PlayerMask", 71);
  p->SetSnakeMaskOnDisplay("mask_71");
  EXPECT_EQ(p->maskRenderer->sprite, p->defaultSkin);
  EXPECT_EQ(p->maskRenderer->color, p->color1);
  EXPECT_TRUE(On(p->eyes));
  EXPECT_EQ(p->hatRenderer->sprite, "mask_71");
  EXPECT_FALSE(On(hat)) << "no duel won";
  PlayerPrefs::SetInt("PlayerWon", 1);
  // Switching the board off and on again makes the preview come back, which is when the stored win
  // must take effect.
  f.s().objects().lnf->SetActive(false);
  f.s().objects().lnf->SetActive(true);
  EXPECT_TRUE(On(hat));
}

TEST(LookPreviewTest, ADuelWonWithNoHatChosenShowsTheWinnersHatNotABlankSquare) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  PlayerPrefs::SetInt("PlayerWon", 1);
  f.s().objects().lnf->SetActive(false);
  f.s().objects().lnf->SetActive(true);
  ASSERT_TRUE(On(p->hatRenderer->gameObject()));
  // The winner's hat is the last item of the catalogue: with 73 masks that is mask_72.
  EXPECT_EQ(p->hatRenderer->sprite, "mask_" + std::to_string(f.s().tuning().maskCount - 1));
}

// Part i should come on 0.2 s after the part before it, so with the head and six segments the last
// is due at 1.2 s, or frame 72. The 90 frames watched leave room for that.
TEST(LookPreviewTest, EachTimeItIsShownItsPartsStartBobbingHeadFirstOneAfterAnother) {
  LookScreensFixture f;
  LooknFeelDisplay* p = f.preview();
  std::vector<Image*> parts = {p->maskRenderer};
  for (Image* segment : p->Segments()) parts.push_back(segment);
  GameObject* board = f.s().objects().lnf;
  board->SetActive(false);
  for (Image* part : parts) EXPECT_FALSE(part->GetComponent<Floater>()->enabled()) << "off with the board";
  board->SetActive(true);
  // The frame on which each part's floating effect comes on, from the one the board came back.
  std::vector<int> cameOn(parts.size(), -1);
  for (int frame = 0; frame <= 90; ++frame) {
    for (size_t i = 0; i < parts.size(); ++i) {
      // Read before the frame is run, so frame 0 is the state right after the board came back.
      // Only the first sighting is kept.
      if (cameOn[i] < 0 && parts[i]->GetComponent<Floater>()->enabled()) cameOn[i] = frame;
    }
    f.player().Frame();
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    // Frames are turned into seconds at 60 a second, and a part may be up to one and a half frames
    // early or late.
    EXPECT_NEAR(cameOn[i] / 60.0f, 0.2f * static_cast<float>(i), 1.5f / 60.0f) << "part " << i;
  }
  f.player().Frames(30);
  // parts[3] is the third segment, due at frame 36, so by now it has been moving for well over a
  // second.
  const float y = parts[3]->GetComponent<RectTransform>()->anchoredPosition.y;
  EXPECT_LT(y, 12.0f) << "it bobs";
  EXPECT_GE(y, -1.0f);
}

}  // namespace
}  // namespace wl

#pragma once
// The mask screen: three categories of the mask catalogue, each shown as pages of four icons
// in a horizontal scroll view that snaps to its pages, a four-slot pager that walks the whole
// catalogue, a no-mask choice and the way back. The pager is a tab of its own beside the
// categories ("every mask"): it takes the scroll view's place while its tab is picked, so the
// screen never shows the same masks twice. A choice is stored at once and shown on the
// look preview; the player's snake wears it from its next activation.
//
// The icon pages are rebuilt every time the screen is shown and every time a category is
// picked: the old pages (and the icons on them) are destroyed, and the scroll snap is
// switched off and, a moment later, on again, so that it takes up the new pages.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace wl {

class Button;
class GameObject;
class Image;
class MaskSelector;
class ScrollRect;
class Text;

class MaskGUIScript : public Behaviour {
 public:
  static constinit thread_local MaskGUIScript* _instance;
  static constexpr int kIconsPerPage = 4;

  GameObject* mainMenuCanvas = nullptr;
  GameObject* maskCanvas = nullptr;
  std::vector<Image*> showmasks;  // the pager's slots, at least four
  std::string nomaskImage;        // the plain head the preview shows without a mask
  int currIndex = 0;              // the catalogue number in the pager's first slot
  Button* herosButton = nullptr;
  GameObject* herosUnselectedHighlight = nullptr;
  Text* herosText = nullptr;
  Button* animalsButton = nullptr;
  GameObject* animalUnselectedHighlight = nullptr;
  Text* animalText = nullptr;
  Button* charactersButton = nullptr;
  GameObject* characterUnselectedHighlight = nullptr;
  Text* creatureText = nullptr;
  // The pager's tab: its overlay (shown while it is not picked), the pager and what it replaces.
  GameObject* everyMaskUnselectedHighlight = nullptr;
  GameObject* pagerView = nullptr;
  GameObject* categoryView = nullptr;
  ScrollRect* scrollRect = nullptr;  // carries the HorizontalScrollSnap
  int maskStartingIndex = 0;
  int maskEndingIndex = 16;
  Template maskSelectorIcon;  // one icon, with a MaskSelector
  GameObject* maskSelectorIconHolder = nullptr;
  std::vector<MaskSelector*> allMaskSelector;
  Template childPrefab;  // one page of icons
  GameObject* child = nullptr;

  // The ranges of the categories, both ends included; a range is cut to the catalogue.
  int animalsFirst = 0, animalsLast = 16;
  int herosFirst = 17, herosLast = 40;
  int charactersFirst = 41, charactersLast = 72;

  void AnimalsMaskSelectionCategoryClicked();
  void HerosMaskSelectionCategoryClicked();
  void CharactersMaskSelectionCategoryClicked();
  // The pager's tab: every mask, four at a time, from where the pager last was.
  void EveryMaskClicked();
  void AssignMasksToCategory();
  void EnableScrollSnap();
  void OnSelectClick(int _maskNumber);
  void OnSelectNoMask();
  void onLeftClick();
  void onRightClick();
  void onBackClick();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Shows the overlays of the two categories not picked, and rebuilds the pages for `first..last`.
  void ShowCategory(GameObject* pickedOverlay, int first, int last);
  GameObject* MakePage();
  void FillPager();
  static int CatalogueLength();
};

}  // namespace wl

/*
 * Builds the pages of mask icons, runs the four-slot pager and passes the player's choice on to
 * the store and the preview. Picking a category sets the index range and rebuilds the pages from
 * it; each icon is given its catalogue number. The pager keeps its own position in currIndex,
 * which the categories do not touch. Both ways of choosing store the number before they call the
 * preview, because the preview reads it back from PlayerPrefs.
 */
#include "look/mask_gui_script.h"

#include <algorithm>
#include <string>

#include "look/lookn_feel_display.h"
#include "look/mask_selector.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/horizontal_scroll_snap.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "snake/mask_manager.h"

namespace wl {
namespace {

void Show(GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

HorizontalScrollSnap* SnapOf(const ScrollRect* scroll) {
  return scroll != nullptr ? scroll->GetComponent<HorizontalScrollSnap>() : nullptr;
}

// The player's choice goes to the store and to disk at once, so a crash keeps it.
void StoreMask(int maskNumber) {
  // The running game's copy is set together with the stored number, so the two agree when the
  // preview compares them.
  if (GameManager::instance != nullptr) GameManager::instance->playerMaskNo = maskNumber;
  PlayerPrefs::SetInt("PlayerMask", maskNumber);
  PlayerPrefs::Save();
}

}  // namespace

constinit thread_local MaskGUIScript* MaskGUIScript::_instance = nullptr;

void MaskGUIScript::Awake() { _instance = this; }

void MaskGUIScript::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MaskGUIScript::OnEnable() { AnimalsMaskSelectionCategoryClicked(); }

int MaskGUIScript::CatalogueLength() {
  return MaskManager::instance != nullptr ? static_cast<int>(MaskManager::instance->masks.size()) : 0;
}

void MaskGUIScript::ShowCategory(GameObject* pickedOverlay, int first, int last) {
  // All four overlays go on before the picked one goes off, so the previously picked tab needs no
  // remembering.
  Show(herosUnselectedHighlight, true);
  Show(animalUnselectedHighlight, true);
  Show(characterUnselectedHighlight, true);
  Show(everyMaskUnselectedHighlight, true);
  Show(pickedOverlay, false);
  Show(pagerView, false);
  Show(categoryView, true);
  // The range has to be set before AssignMasksToCategory, which takes it from these fields.
  maskStartingIndex = first;
  maskEndingIndex = last;
  AssignMasksToCategory();
}

void MaskGUIScript::AnimalsMaskSelectionCategoryClicked() {
  ShowCategory(animalUnselectedHighlight, animalsFirst, animalsLast);
}

void MaskGUIScript::HerosMaskSelectionCategoryClicked() {
  ShowCategory(herosUnselectedHighlight, herosFirst, herosLast);
}

void MaskGUIScript::CharactersMaskSelectionCategoryClicked() {
  ShowCategory(characterUnselectedHighlight, charactersFirst, charactersLast);
}

void MaskGUIScript::EveryMaskClicked() {
  Show(herosUnselectedHighlight, true);
  Show(animalUnselectedHighlight, true);
  Show(characterUnselectedHighlight, true);
  Show(everyMaskUnselectedHighlight, false);
  Show(categoryView, false);
  Show(pagerView, true);
  FillPager();
}

GameObject* MaskGUIScript::MakePage() {
  GameObject* page = childPrefab ? Instantiate(childPrefab, transform()->position(), Quaternion::identity()) : nullptr;
  if (page != nullptr && maskSelectorIconHolder != nullptr) {
    page->transform()->SetParent(maskSelectorIconHolder->transform(), false);
  }
  return page;
}

void MaskGUIScript::AssignMasksToCategory() {
  // The icons go with their pages: each object is destroyed once.
  if (maskSelectorIconHolder != nullptr) {
    for (Transform* page : maskSelectorIconHolder->transform()->children()) Destroy(page->gameObject());
  }
  // These pointers belong to the icons just destroyed, so they are dropped even when no new icons
  // can be made.
  allMaskSelector.clear();
  if (!childPrefab || !maskSelectorIcon || maskSelectorIconHolder == nullptr) {
    Log::Warning("MaskGUIScript: no page or icon template, or nowhere to put them; no icons shown");
    return;
  }
  child = MakePage();
  const int length = CatalogueLength();
  const int first = std::max(maskStartingIndex, 0);
  // With 60 masks the range 41..72 is cut to 41..59. With 30 masks it becomes 41..29, so the loop
  // does not run and one empty page remains.
  const int last = std::min(maskEndingIndex, length - 1);
  int count = 0;
  for (int i = first; i <= last; ++i) {
    GameObject* icon = Instantiate(maskSelectorIcon, transform()->position(), Quaternion::identity());
    // The fifth icon brings count to 5, which opens a new page and makes that icon its first. The
    // range 0..16 holds 17 icons and gives five pages, the last with one icon.
    if (++count == kIconsPerPage + 1) {
      child = MakePage();
      count = 1;
    }
    icon->transform()->SetParent(child->transform(), false);
    if (auto* selector = icon->GetComponentInChildren<MaskSelector>(true)) {
      selector->SetMaskDetails(i, MaskManager::instance->masks[static_cast<size_t>(i)]);
      allMaskSelector.push_back(selector);
    }
  }
  if (HorizontalScrollSnap* snap = SnapOf(scrollRect)) {
    snap->SetEnabled(false);
    Invoke("EnableScrollSnap", 0.01f, [this] { EnableScrollSnap(); });
  }
  if (scrollRect != nullptr) scrollRect->SetHorizontalNormalizedPosition(0.0f);
}

void MaskGUIScript::EnableScrollSnap() {
  if (HorizontalScrollSnap* snap = SnapOf(scrollRect)) snap->SetEnabled(true);
}

void MaskGUIScript::OnSelectClick(int _maskNumber) {
  // The no-mask value -1 is refused here too; it is chosen through OnSelectNoMask.
  if (_maskNumber < 0 || _maskNumber >= CatalogueLength()) {
    Log::Warning("Mask " + std::to_string(_maskNumber) + " is not in the mask catalogue; nothing chosen");
    return;
  }
  StoreMask(_maskNumber);
  LooknFeelDisplay* preview = LooknFeelDisplay::_instance;
  if (preview == nullptr) return;
  // The eyes are hidden before the call, not after it, because the preview turns them on again for
  // a hat.
  Show(preview->eyes, false);
  preview->SetSnakeMaskOnDisplay(MaskManager::instance->masks[static_cast<size_t>(_maskNumber)]);
}

void MaskGUIScript::OnSelectNoMask() {
  StoreMask(-1);
  LooknFeelDisplay* preview = LooknFeelDisplay::_instance;
  if (preview == nullptr) return;
  preview->SetSnakeMaskOnDisplay(nomaskImage);
  // The call above hides the eyes and turns the head white, so both are put right afterwards.
  Show(preview->eyes, true);
  preview->ChangeMaskColorAsFirstColor();
}

void MaskGUIScript::FillPager() {
  const int length = CatalogueLength();
  for (int s = 0; s < kIconsPerPage && s < static_cast<int>(showmasks.size()); ++s) {
    Image* slot = showmasks[static_cast<size_t>(s)];
    if (slot == nullptr) continue;
    const int n = currIndex + s;
    // With 73 masks and currIndex 72, the first slot shows mask 72 and the other three are made
    // transparent. A filled slot is set back to white because it may have been cleared before.
    if (n >= 0 && n < length) {
      slot->color = Color::white();
      slot->sprite = MaskManager::instance->masks[static_cast<size_t>(n)];
    } else {
      slot->color = Color::clear();
    }
  }
}

void MaskGUIScript::onRightClick() {
  const int n = currIndex + kIconsPerPage;
  // The pager stays put when the next group would start past the end: with 73 masks it moves from
  // 68 to 72, but not on to 76.
  if (n > CatalogueLength() - 1) return;
  currIndex = n;
  FillPager();
}

void MaskGUIScript::onLeftClick() {
  // Stops at the start of the catalogue: from 2 a step back gives 0, not -2.
  currIndex = std::max(currIndex - kIconsPerPage, 0);
  FillPager();
}

void MaskGUIScript::onBackClick() {
  Show(mainMenuCanvas, true);
  Show(maskCanvas, false);
}

}  // namespace wl

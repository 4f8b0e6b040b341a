#pragma once
// Whether the mouse pointer steers the player's snake. The player's stored choice
// (PREFS_POINTER_STEERING, 1 on or 0 off) wins; with none stored, it is on while no touch has
// been seen, so a desktop steers by the mouse from its first match and a touch screen keeps
// its on-screen controls.
namespace wl {

bool PointerSteeringChosen();

}  // namespace wl

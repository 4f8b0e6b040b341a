#pragma once
// A phone's on-screen keyboard for the game's text fields. A canvas cannot bring one up; a
// text box on the page can. While the game takes text, the page keeps its hidden box focused,
// and what an on-screen keyboard commits there reaches the game as typed text in the next
// frame; Backspace and Enter come as keys, as from any keyboard. A hardware keyboard goes on
// typing through SDL: SDL takes its key presses before they reach the box. Outside a browser
// this does nothing.
namespace wl {

void ShowScreenKeyboard(bool shown);

}  // namespace wl

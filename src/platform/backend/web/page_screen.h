#pragma once
// What a browser page knows of the screen that the game should too: the safe area a phone's
// notch, rounded corners and home bar leave (the page's env(safe-area-inset-*)), kept in the
// screen's insets in drawing pixels; and whether its main pointer is a finger, so a phone
// shows touch hints before its first tap. Off the browser this does nothing.
namespace wl {

// Once a frame, before it: the page is read when the canvas changed size and every half
// second (a rotation moves the notch), never more.
void ReadPageScreen();

}  // namespace wl

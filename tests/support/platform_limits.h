#pragma once
// What the browser build's test run (wasm under node) cannot do: start another process, or a
// thread (it is built without them), or lock a data folder (a tab's files are its own copy).
// Tests that need one skip there and say why.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "wasm under node cannot start another process"
#define SKIP_WITHOUT_THREADS() GTEST_SKIP() << "wasm built without threads cannot start one"
#define SKIP_WITHOUT_FOLDER_LOCKS() GTEST_SKIP() << "a browser tab's files are its own: there is no lock to take"
#else
#define SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define SKIP_WITHOUT_THREADS() static_cast<void>(0)
#define SKIP_WITHOUT_FOLDER_LOCKS() static_cast<void>(0)
#endif

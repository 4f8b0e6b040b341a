#pragma once
// What the browser build's test run (wasm under node) cannot do: start another process, or a
// thread (it is built without them), lock a data folder (a tab's files are its own copy), keep
// a log file (the browser's console has every line), or capture stderr (it is the console).
// Tests that need one skip there and say why.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "wasm under node cannot start another process"
#define SKIP_WITHOUT_THREADS() GTEST_SKIP() << "wasm built without threads cannot start one"
#define SKIP_WITHOUT_FOLDER_LOCKS() GTEST_SKIP() << "a browser tab's files are its own: there is no lock to take"
#define SKIP_WITHOUT_LOG_FILE() GTEST_SKIP() << "the browser keeps no log file: its console has every line"
#define SKIP_WITHOUT_CAPTURED_STDERR() GTEST_SKIP() << "wasm's stderr is the console, which a test cannot capture"
#else
#define SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define SKIP_WITHOUT_THREADS() static_cast<void>(0)
#define SKIP_WITHOUT_FOLDER_LOCKS() static_cast<void>(0)
#define SKIP_WITHOUT_LOG_FILE() static_cast<void>(0)
#define SKIP_WITHOUT_CAPTURED_STDERR() static_cast<void>(0)
#endif

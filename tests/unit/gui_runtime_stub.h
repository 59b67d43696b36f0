// The GUI run time of the native test build; the real one lives in
// runtime/win32/. Outside a RuntimeRecorder every run-time call fails the
// test. While one lives, the calls are recorded in order, and load_window
// does with the layout what the real one does: hands the recorder's form to
// `on_built`, then raises the window's created event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/form.h"
#include "runtime/layout.h"

namespace pelvrin::fakes {

class RuntimeRecorder {
 public:
  RuntimeRecorder();
  ~RuntimeRecorder();
  RuntimeRecorder(const RuntimeRecorder&) = delete;
  RuntimeRecorder& operator=(const RuntimeRecorder&) = delete;

  // The window that load_window builds; a test sets it before the load.
  Form* form = nullptr;
  // Runs inside run_message_loop, standing for the life of the window.
  std::function<void()> in_message_loop;

  // "initialise", "set exit routine", "load window", "message loop",
  // "open " + address.
  std::vector<std::string> calls;
  void (*exit_routine)() = nullptr;  // the last one set
  const Layout* loaded_layout = nullptr;
};

}  // namespace pelvrin::fakes

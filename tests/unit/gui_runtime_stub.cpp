#include "gui_runtime_stub.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace pelvrin {

namespace {

fakes::RuntimeRecorder* g_recorder = nullptr;

// The recorder, or a failure of the test when none lives.
fakes::RuntimeRecorder* recorder(const char* call) {
  if (g_recorder == nullptr) ADD_FAILURE() << call << " called in a unit test";
  return g_recorder;
}

}  // namespace

fakes::RuntimeRecorder::RuntimeRecorder() { g_recorder = this; }
fakes::RuntimeRecorder::~RuntimeRecorder() { g_recorder = nullptr; }

void runtime_initialise() {
  if (auto* r = recorder("runtime_initialise")) r->calls.push_back("initialise");
}

void set_exit_routine(void (*routine)()) {
  if (auto* r = recorder("set_exit_routine")) {
    r->calls.push_back("set exit routine");
    r->exit_routine = routine;
  }
}

Form& load_window(const Layout& layout, void (*on_built)(Form&)) {
  auto* r = recorder("load_window");
  if (r == nullptr || r->form == nullptr) {
    ADD_FAILURE() << "load_window without a form to build";
    std::abort();
  }
  r->calls.push_back("load window");
  r->loaded_layout = &layout;
  on_built(*r->form);
  for (const EventBinding& e : layout.events) {
    if (e.control == 0 && e.event == Event::created) e.handler();
  }
  return *r->form;
}

void run_message_loop() {
  if (auto* r = recorder("run_message_loop")) {
    r->calls.push_back("message loop");
    if (r->in_message_loop) r->in_message_loop();
  }
}

void open_web_address(std::string_view address) {
  if (auto* r = recorder("open_web_address")) r->calls.push_back("open " + std::string(address));
}

}  // namespace pelvrin

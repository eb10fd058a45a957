/*
 * Holds the shell's taskbar-list interface for one window and forwards progress state and values
 * to it. A static factory, when set, takes the place of CoCreateInstance. create is meant to run
 * each time the registered button message arrives; until then, or after a failure or release,
 * setState and setValue do nothing.
 */
#include "ui/taskbar_progress.h"

#include <versionhelpers.h>

namespace {
TaskbarProgress::Factory& factory() {
  static TaskbarProgress::Factory f;
  return f;
}
}  // namespace

UINT TaskbarProgress::buttonCreatedMessage() {
  // Registered once per process; the system gives the same id to the same name in every process.
  static const UINT id = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return id;
}

void TaskbarProgress::setFactory(Factory f) { factory() = std::move(f); }

void TaskbarProgress::create(HWND window) {
  release();
  // Taskbar progress came with Windows 6.1.
  if (!IsWindows7OrGreater()) return;
  HRESULT hr = E_FAIL;
  if (factory())
    hr = factory()(list_.put());
  else
    hr = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                          reinterpret_cast<void**>(list_.put()));
  // An interface whose HrInit fails is released as well, so held() stays false.
  if (FAILED(hr) || !list_ || FAILED(list_->HrInit())) {
    list_.reset();
    return;
  }
  window_ = window;
}

void TaskbarProgress::release() {
  list_.reset();
  window_ = nullptr;
}

void TaskbarProgress::setState(TBPFLAG state) {
  if (list_) list_->SetProgressState(window_, state);
}

void TaskbarProgress::setValue(unsigned done, unsigned total) {
  if (list_) list_->SetProgressValue(window_, done, total);
}

// XComPtr: owns one reference of a COM interface, released with Release.
// XComScope: COM on the calling thread for the span of one call.
#pragma once
#include <objbase.h>
#include <unknwn.h>

#include <utility>

template <class T>
class XComPtr {
 public:
  XComPtr() = default;
  ~XComPtr() { reset(); }
  XComPtr(const XComPtr&) = delete;
  XComPtr& operator=(const XComPtr&) = delete;
  XComPtr(XComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  XComPtr& operator=(XComPtr&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For calls that hand out a new reference; drops the current one first.
  T** put() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// A thread that already chose another apartment keeps it.
class XComScope {
 public:
  XComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~XComScope() {
    if (initialised_) CoUninitialize();
  }
  XComScope(const XComScope&) = delete;
  XComScope& operator=(const XComScope&) = delete;

 private:
  bool initialised_;
};

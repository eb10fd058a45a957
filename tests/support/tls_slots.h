// Thread-local slots of the test process: a process has about a thousand,
// and one that is taken and never given back is gone until it ends.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

// The lowest free slot: it rises by one for each slot leaked.
inline DWORD lowest_free_tls_slot() {
  const DWORD slot = TlsAlloc();
  EXPECT_NE(slot, TLS_OUT_OF_INDEXES);
  TlsFree(slot);
  return slot;
}

// What the Windows test helpers hand on to the program they start.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// This process's standard handle of that kind, made inheritable for the program.
inline HANDLE Inherited(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 1);
  return handle;
}

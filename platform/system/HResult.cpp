/*
 * Turns result codes into text for error reports by searching one constant table. Both public
 * lookups share that search and differ in the field they return and in their fallback for a code
 * the table lacks. What they return points to string literals, so it stays valid for the whole run
 * and must not be freed.
 */
#include "platform/system/HResult.h"

namespace platform {
namespace {
struct CodeText {
  HRESULT code;
  const char* name;
  const char* description;
};

// The first row with a code wins, so codes of equal value share one row: DSERR_INVALIDPARAM is
// defined as E_INVALIDARG and is reported under the latter name.
constexpr CodeText kCodes[] = {
    {S_OK, "S_OK", "The operation completed successfully."},
    {S_FALSE, "S_FALSE", "The operation completed with a false result."},
    {E_FAIL, "E_FAIL", "An undetermined error occurred."},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "Ran out of memory."},
    {E_INVALIDARG, "E_INVALIDARG", "An invalid parameter was passed."},
    {E_NOTIMPL, "E_NOTIMPL", "The function is not implemented."},
    {E_NOINTERFACE, "E_NOINTERFACE", "No such interface supported."},
    {E_ABORT, "E_ABORT", "Operation aborted."},
    {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED", "The object has not been initialised."},
    {DSERR_OUTOFVOICES, "DSERR_OUTOFVOICES", "No more sound voices are available."},
    {DSERR_BADFORMAT, "DSERR_BADFORMAT", "The wave format is not supported."},
    {DSERR_NODRIVER, "DSERR_NODRIVER", "No sound driver is available for use."},
    {DSERR_BUFFERLOST, "DSERR_BUFFERLOST", "The buffer memory has been lost and must be restored."},
    {VFW_E_NOT_CONNECTED, "VFW_E_NOT_CONNECTED", "The media graph has no file rendered."},
    {VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER", "No combination of filters could be found to render the file."},
    {VFW_E_NOT_FOUND, "VFW_E_NOT_FOUND", "An object or name was not found."},
    {VFW_E_INVALID_FILE_FORMAT, "VFW_E_INVALID_FILE_FORMAT", "The file format is invalid."},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST", "The device has been lost but cannot be reset at this time."},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET", "The device has been lost but can be reset at this time."},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE", "This device does not support the queried technique."},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL", "Invalid call."},
    {DIERR_INPUTLOST, "DIERR_INPUTLOST", "Access to the input device has been lost. It must be reacquired."},
    {DIERR_NOTACQUIRED, "DIERR_NOTACQUIRED", "The operation cannot be performed unless the device is acquired."},
    {DIERR_OTHERAPPHASPRIO, "DIERR_OTHERAPPHASPRIO", "Another application has a higher priority level."},
};

// Compares the whole value, not just its sign, and gives null for an unlisted code, which both
// callers must test.
const CodeText* Find(HRESULT hr) {
  for (const CodeText& c : kCodes) {
    if (c.code == hr) return &c;
  }
  return nullptr;
}
}  // namespace

// 0x80004005 gives "E_FAIL"; an unlisted 2 gives "Unknown" although SUCCEEDED(2) holds.
const char* ErrorName(HRESULT hr) {
  const CodeText* c = Find(hr);
  return c ? c->name : "Unknown";
}

// Never null, so a report can print the result directly.
const char* ErrorDescription(HRESULT hr) {
  const CodeText* c = Find(hr);
  return c ? c->description : "n/a";
}
}  // namespace platform

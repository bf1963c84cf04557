#include "platform/system/HResult.h"

namespace platform {
namespace {
struct CodeText {
  HRESULT code;
  const char* name;
  const char* description;
};

constexpr CodeText kCodes[] = {
    {S_OK, "S_OK", "The operation completed successfully."},
    {S_FALSE, "S_FALSE", "The operation completed with a false result."},
    {E_FAIL, "E_FAIL", "An undetermined error occurred."},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "Ran out of memory."},
    {E_INVALIDARG, "E_INVALIDARG", "An invalid parameter was passed."},
    {E_NOTIMPL, "E_NOTIMPL", "The function is not implemented."},
};

const CodeText* Find(HRESULT hr) {
  for (const CodeText& c : kCodes) {
    if (c.code == hr) return &c;
  }
  return nullptr;
}
}  // namespace

const char* ErrorName(HRESULT hr) {
  const CodeText* c = Find(hr);
  return c ? c->name : "Unknown";
}

const char* ErrorDescription(HRESULT hr) {
  const CodeText* c = Find(hr);
  return c ? c->description : "n/a";
}
}  // namespace platform

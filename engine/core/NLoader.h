#pragma once
// The loader facade: a stateless object made on the stack wherever a data file is read. Each
// subsystem declares its operations here and implements them in a source file of its own.
#include <string>

#include "platform/system/HResult.h"

class CNLoader {
 public:
  CNLoader() = default;
  virtual ~CNLoader() = default;

  // Settings ("zevlin.cfg", NLoaderConfig.cpp).
  // Reads the file into Config; the reader's negative result when it cannot be read, else 0.
  HRESULT LoadConfig(const std::string& file);
  // Writes Config to the file; nothing is reported when it cannot be written.
  void SaveConfig(const std::string& file);

  // String table ("Data\zevlin.str", NLoaderStrings.cpp): fills StringTable.
  HRESULT LoadStrings();
};

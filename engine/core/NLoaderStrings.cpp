/*
 * Fills the global StringTable from lines of a key and a text parted by "^". Loading again adds to
 * the table and does not clear it.
 */
#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/StringTable.h"
#include "engine/core/Trace.h"

std::map<std::string, std::string> StringTable;

HRESULT CNLoader::LoadStrings() {
  CNFileReader reader("Data\\zevlin.str", false);
  const HRESULT hr = reader.Load();
  if (FAILED(hr)) return ReportError(hr, "NLOADER");

  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
  std::string line, key, text;
  while (parser.GetLine(line)) {
    CNStringSplitter splitter(line, "^", true);
    // A line lacking either piece is skipped, and a repeated key takes the later text.
    if (splitter.GetNext(key) && splitter.GetNext(text)) StringTable[key] = text;
  }
  return S_OK;
}

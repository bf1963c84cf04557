// CNLoader::LoadInterface: the layout files of Data\Interface\<width>x<height>. Blocks [window],
// [button], [textbox] and [cursor] hold "name = value, ..." attribute lines and end with their
// closing tag; the reader builds what it can and reports the rest.
#include <algorithm>
#include <cstdio>

#include "engine/core/Config.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/StringTable.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "engine/render/NVertexEffect.h"
#include "engine/ui/InterfaceTag.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"

namespace {
// Geometry far beyond any screen still leaves room for sums of two values.
constexpr int LargestCoordinate = 1 << 20;

// Reads attributes of one element through a reference, so it must not outlive the InterfaceTag it
// was made from. Text asks for index 0 of an attribute's value list; the other readers convert
// that same string.
class ElementReader {
 public:
  explicit ElementReader(const InterfaceTag& element) : attributes_(element.attributes) {}
  const std::string& Text(const char* name) const { return GetTagAttribute(attributes_, name, 0); }
  // Held within plus or minus 1048576, so a layout value of 5000000 comes back as 1048576 and x
  // plus width still fits an int.
  int Number(const char* name) const {
    return std::clamp(TextToInt(Text(name)), -LargestCoordinate, LargestCoordinate);
  }
  bool Flag(const char* name) const { return TextToInt(Text(name)) != 0; }

 private:
  const TagAttributes& attributes_;
};

// Passes on just what the constructors take; position, effect, textures and flags follow in
// CreateInterfaceElement. Tags must already be in lower case, and an unknown one gives null, which
// drops the element.
std::unique_ptr<CNWindow> Construct(const std::string& tag, const ElementReader& e) {
  if (tag == "window" || tag == "cursor") {
    return std::make_unique<CNWindow>(e.Text("name"), e.Number("width"), e.Number("height"), e.Number("tx"),
                                      e.Number("ty"), e.Number("twidth"), e.Number("theight"));
  }
  if (tag == "button") {
    return std::make_unique<CNButton>(e.Text("name"), e.Number("width"), e.Number("height"), e.Number("tx"),
                                      e.Number("ty"), e.Number("lx"), e.Number("ly"), e.Number("px"), e.Number("py"),
                                      e.Number("twidth"), e.Number("theight"));
  }
  if (tag == "textbox") {
    return std::make_unique<CNTextBox>(e.Text("name"), e.Number("width"), e.Number("height"), e.Text("normal"),
                                       e.Text("pressed"), e.Text("lit"), e.Number("linespace"), e.Flag("centered"),
                                       e.Flag("typing"), TextToFloat(e.Text("speed")));
  }
  return nullptr;
}
}  // namespace

// Never returns null: a file that cannot be loaded gives an empty interface, and a structural
// error ends the reading but keeps the windows added before it.
std::unique_ptr<CNInterface> CNLoader::LoadInterface(const std::string& file) {
  auto target = std::make_unique<CNInterface>();
  // The longest result is 15 characters of path, two ints of up to 11, the "x", the backslash and
  // the terminator: 40 bytes.
  char folder[64];
  std::snprintf(folder, sizeof folder, "Data\\Interface\\%dx%d\\", static_cast<int>(Config.ScreenWidth),
                static_cast<int>(Config.ScreenHeight));
  CNFileReader reader(folder + file, false);
  if (FAILED(reader.Load())) return target;
  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
  std::string line;
  while (parser.GetLine(line)) {
    const int lineNumber = static_cast<int>(parser.GetLineNumber());
    if (parser.IsValueLine()) {
      TraceSink("%s: данные без отркывающего тега, строка - %d\n", file.c_str(), lineNumber);
      break;
    }
    ToLower(line);
    if (line.find('/') != std::string::npos) {
      TraceSink("%s: закрывающий тэг без открывающего %% %s, строка - %d\n", file.c_str(), line.c_str(), lineNumber);
      break;
    }
    // Consumes lines from the same parser up to the closing tag, so the loop goes on with the line
    // after the block.
    ReadInterfaceTag(parser, line, target.get());
  }
  return target;
}

// Attributes are gathered first and the window is built at the matching closing tag, so their
// order in the block does not matter. A block that the file's end cuts off adds nothing.
void CNLoader::ReadInterfaceTag(CNParser& parser, const std::string& tag, CNInterface* target) {
  InterfaceTag element{tag, {}};
  std::string line;
  while (parser.GetLine(line)) {
    const int lineNumber = static_cast<int>(parser.GetLineNumber());
    if (parser.IsValueLine()) {
      (void)ReadTagAttributes(element, line, lineNumber);
      continue;
    }
    ToLower(line);
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;  // a nested section merges into the open element
    // The whole rest after the first slash must equal the tag: "/button" closes "button",
    // "/buttons" does not.
    if (line.compare(slash + 1, std::string::npos, tag) != 0) {
      TraceSink("закрывающий тэг не соответствует открывающему - %s на строке - %d\n", line.c_str(), lineNumber);
      return;
    }
    std::unique_ptr<CNWindow> window = CreateInterfaceElement(element);
    if (window == nullptr) return;
    if (tag == "cursor") {
      target->AddCursor(std::move(window));
    } else {
      target->AddWindow(std::move(window));
    }
    return;
  }
}

bool CNLoader::ReadTagAttributes(InterfaceTag& element, std::string line, int lineNumber) {
  CNStringSplitter pieces(line, "=", false);
  std::string name, valueText;
  pieces.GetNext(name);
  if (!pieces.GetNext(valueText)) {
    TraceSink("невозможно разобрать параметры на строке - %d\n", lineNumber);
    return true;
  }
  ToLower(name);
  // Values are lowered too, so file names, fonts and string keys arrive in lower case, and "False"
  // matches the "false" tests.
  ToLower(valueText);
  std::vector<std::string> values;
  CNStringSplitter splitter(valueText, ",", false);
  std::string value;
  while (splitter.GetNext(value)) values.push_back(value);
  // A repeated attribute replaces the earlier list, also when it comes from a nested section:
  // "x=5" followed by "x=7" leaves 7.
  element.attributes[name] = std::move(values);
  return true;
}

std::unique_ptr<CNWindow> CNLoader::CreateInterfaceElement(const InterfaceTag& element) {
  const ElementReader e(element);
  std::unique_ptr<CNWindow> window = Construct(element.tag, e);
  if (window == nullptr) return nullptr;
  // The constructor has set the size by now, which the quad built here depends on.
  window->SetPosition(e.Number("x"), e.Number("y"));
  window->SetEffect(e.Text("effect"));
  const auto assign = [&](const char* key, int index) {
    if (textures_ == LayoutTextures::OnDemand) {
      window->NameTexture(e.Text(key), index);
    } else {
      (void)window->SetTexture(e.Text(key), index);
    }
  };
  // Assigned even when the name is empty, because it must take slot 0: NameTexture appends for an
  // index past the list, so texture2 would otherwise land there.
  assign("texture1", 0);
  if (!e.Text("texture2").empty()) assign("texture2", 1);
  if (!e.Text("vertexeffect").empty()) {
    CNStringSplitter words(e.Text("vertexeffect"), " ", false);
    std::string effectName;
    words.GetNext(effectName);
    window->SetVertexEffect(CreateVertexEffect(effectName, {"0", "0"}));
  }
  // Just the word "false" switches these off; "0" leaves them on. This also enables text boxes,
  // whose base constructor starts them disabled.
  window->SetEnabled(e.Text("active") != "false");
  window->SetVisible(e.Text("visible") != "false");
  if (FAILED(window->Init())) {
    TraceSink("%s - can't init window, not added\n", window->GetName().c_str());
    return nullptr;
  }
  // Must follow Init, which loads the font that wrapping measures with; without a font each word
  // is 0 wide and a paragraph would not wrap. The cast holds because Construct makes a CNTextBox
  // for this tag.
  if (element.tag == "textbox") static_cast<CNTextBox*>(window.get())->SetText(StringTable[e.Text("text")]);
  return window;
}

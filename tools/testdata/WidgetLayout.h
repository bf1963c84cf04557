#pragma once
// "Data/Interface/640x480/uitest.int", written into a test's own copy of the game's folder: one of
// each kind of element over the game's interface art and fonts. A panel "back", the text boxes
// "caption" and "body", the button "ok" with its label "ok_label", the text box "entry" (with a lit
// font) and the "normal" cursor; the texts are the string keys "uitest_caption", "uitest_body",
// "uitest_ok" and "uitest_entry".
#include <filesystem>

namespace testdata {

void WriteWidgetLayout(const std::filesystem::path& game);

}  // namespace testdata

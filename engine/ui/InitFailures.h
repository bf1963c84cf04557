#pragma once
// Tests: nothing in the engine makes a font's or a text box's Init fail, yet their makers must
// handle it (the window is left out of its screen, the text box goes without that font). This
// switch makes those Inits fail so that the handling can be shown. Off unless a test turns it on.

// The next count Inits of fonts and text boxes fail (0: none).
void FailNextWidgetInits(int count);
// Asked by those Inits: true, with one failure fewer pending, while failures are pending.
[[nodiscard]] bool TakeWidgetInitFailure();

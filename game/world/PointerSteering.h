#pragma once
// How a ship steered by the pointer follows it: each second it moves by the way to the pointer
// times its speed, kPointerApproachRate and the distance in pixels, the distance counted up to
// kPointerApproachCap. Beyond a fraction of a pixel it closes the same share of the way each
// moment, fast when the pointer is far and slowly as it comes near.
constexpr float kPointerApproachRate = 0.1f;
constexpr float kPointerApproachCap = 0.2f;

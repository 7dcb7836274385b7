// DrawDimension: extension lines, arrowheads or ticks, the dimension line and the dimension text; in
// collect mode line, arc and text entities instead.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;

// The dimension settings.
constexpr int kShowStaleDimensions = 19;  // a "*" after a value that no longer matches (flag 0x01)
constexpr int kDimFont = 764;
constexpr int kDimLengthDecimals = 765;
constexpr int kDimAngleDecimals = 766;
constexpr int kDimValueFactor = 1334;  // 0 shows no value
constexpr int kDimPointGap = 1335;     // between a measured point and its extension line (ticks)
constexpr int kDimExtension = 1336;    // of the extension line beyond the dimension line
constexpr int kDimTickSize = 1337;     // tick half-size factor, half-size of the centre mark
constexpr int kDimArrowLength = 1338;
constexpr int kDimTextHeight = 1339;
constexpr int kDimTextWidth = 1340;
constexpr int kDimTextOffset = 1341;  // the default text position's distance from the line

// Clears the failure flag first. False when collect mode could not create an entity (the caller
// stops).
bool DrawDimension(RenderState& state, bool collect, const EntityRecord& dimension);

}  // namespace planorex

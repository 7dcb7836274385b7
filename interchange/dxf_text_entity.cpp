// DXF import of TEXT, MTEXT, ATTDEF and ATTRIB.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "render/record_transform.h"
#include "interchange/dxf_importer.h"
#include "render/entity_draw.h"
#include "render/fonts.h"
#include "render/text_layout.h"
#include "edit/editor_state.h"

namespace planorex::dxf {

// TEXT (0), MTEXT (1), ATTDEF (2) and ATTRIB (3).
Flow Importer::TextEntity(int kind) {
    const bool mtext = kind == 1;
    TextValues t;
    // Newer MTEXT entities end with an embedded object (group 101) whose groups 10..46 repeat the
    // insertion point and describe the columns; they are not the text's own groups.
    bool embeddedObject = false;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 101) {
            embeddedObject = true;
        }
        if (embeddedObject) {
            continue;
        }
        switch (g_.code) {
            case 1:
                // An MTEXT's text is its chunks (group 3) followed by the rest (group 1).
                if (mtext) {
                    t.text += g_.value;
                } else {
                    t.text = g_.value.substr(0, kDxfMaxLine);
                }
                break;
            case 2:
                t.tag = g_.value;
                break;
            case 3:
                if (mtext) {
                    t.text += g_.value;
                } else {
                    t.prompt = g_.value.substr(0, kDxfMaxLine);
                }
                break;
            case 44:
                if (mtext && g_.real > 0) {
                    t.lineSpacing = g_.real;
                }
                break;
            case 10:
                t.position.x = g_.real;
                break;
            case 20:
                t.position.y = g_.real;
                break;
            case 11:
                t.align.x = g_.real;
                t.alignRead = true;
                break;
            case 21:
                t.align.y = g_.real;
                t.alignRead = true;
                break;
            case 40:
                t.height = g_.real;
                break;
            case 41:
                if (!mtext) {
                    t.widthFactor = g_.real;
                }
                break;
            case 50:
                t.angle = g_.real * kDegree;
                break;
            case 70:
                if ((g_.integer & 2) != 0) {
                    t.attFlags = 0;
                }
                if ((g_.integer & 1) != 0) {
                    t.attFlags = static_cast<std::uint16_t>(t.attFlags + 0x80);
                }
                break;
            case 71:
                if (mtext) {
                    static constexpr int kAttachment[10] = {0,    0x0C, 0x0D, 0x0E, 0x08,
                                                            0x09, 0x0A, 0x00, 0x01, 0x02};
                    t.justify = (g_.integer >= 1 && g_.integer <= 9) ? kAttachment[g_.integer] : 0;
                } else {
                    t.generation = g_.integer;
                }
                break;
            case 72:
                if (!mtext) {
                    if (g_.integer == 1) {
                        t.justify |= 1;
                    } else if (g_.integer == 2) {
                        t.justify |= 2;
                    } else if (g_.integer == 4) {  // middle: centred both ways on the alignment point
                        t.justify |= 0x01 | 0x08;
                    } else if (g_.integer == 3 || g_.integer == 5) {
                        t.fitting = static_cast<int>(g_.integer);
                    }
                }
                break;
            case 73:
            case 74:
                if ((g_.code == 73 && kind == 0) || (g_.code == 74 && kind >= 2)) {
                    if (g_.integer == 2) {
                        t.justify |= 0x08;
                    } else if (g_.integer == 3) {
                        t.justify |= 0x0C;
                    }
                }
                break;
            case 230:
                if (mtext && g_.integer == -1) {
                    t.generation = 4;
                }
                break;
            default:
                break;
        }
    }
    if (mtext) {
        // The direction vector, when there is one, wins over the rotation of group 50.
        if (t.alignRead) {
            t.angle = AngleOf(t.align.x, t.align.y);
        }
    } else if (t.justify != 0) {
        t.position = t.align;
    }
    if ((t.generation & 2) != 0) {
        t.widthFactor = -t.widthFactor;
    }
    double charWidth = t.widthFactor * t.height;
    double textHeight = t.height;
    if (t.fitting != 0 && !mtext) {
        FitBetweenPoints(t, charWidth, textHeight);
    }
    const double height = (t.generation & 4) != 0 ? -textHeight : textHeight;

    if (kind == 3 && pending_.active) {
        int k = 0;
        for (const EntityRecord* member = pending_.block->entities;
             member != nullptr && member->entityClass() == kClassAttDef && k < pending_.count;
             member = member->next, ++k) {
            const AttDefValues att = UnpackAttDef(*member);
            if (att.attTag == t.tag) {
                if ((att.attFlags & 0x7F) != 0) {
                    state_.interpreter.area.Set(k + 1, t.text);
                }
                pending_.positions[k] = t.position;
                pending_.matched[k] = true;
                return Flow::Next;
            }
        }
    }
    if (LeftOut()) {
        return Flow::Next;
    }
    if (mtext) {
        return StoreMtext(t, charWidth, height) ? Flow::Next : Flow::Stop;
    }
    const int justify = (t.justify & 0x0F) | (font_ << 4);
    Prepare(lineType_, lineStyle_);
    EntityRecord* record = nullptr;
    if (kind == 2) {
        AttDefBuffer& buffer = state_.creation.attDef;
        buffer.attTag = t.tag;
        buffer.attDefault = t.text;
        buffer.attPrompt = t.prompt;
        buffer.attFlags = t.attFlags;
        record = CreateAttDef(state_, justify, t.position.x, t.position.y, height, charWidth, t.angle);
    } else {
        record = CreateText(state_, t.text, justify, t.position.x, t.position.y, height, charWidth, t.angle);
    }
    return Keep(record) ? Flow::Next : Flow::Stop;
}

// An aligned or fitted text runs from its first point to its alignment point: it takes the direction
// between them and is stretched to their distance in its font, the aligned one in both directions, the
// fitted one in its width only. Without a second point, or without the font, it keeps its size.
void Importer::FitBetweenPoints(TextValues& t, double& charWidth, double& height) {
    const double dx = t.align.x - t.position.x;
    const double dy = t.align.y - t.position.y;
    const double distance = std::hypot(dx, dy);
    if (!t.alignRead || distance == 0) {
        return;
    }
    t.angle = AngleOf(dx, dy);
    if (!EnsureFont(state_.fonts, state_.programDirectory, font_)) {
        return;
    }
    const FontSlot& font = state_.fonts.slots[static_cast<std::size_t>(font_)];
    const int span = static_cast<int>(font.xMax) - static_cast<int>(font.xMin);
    const int units = TextWidthUnits(font, t.text);
    if (span <= 0 || units <= 0 || charWidth == 0) {
        return;
    }
    const double length = units * std::fabs(charWidth) / span;
    const double factor = distance / length;
    charWidth *= factor;
    if (t.fitting == 3) {
        height *= factor;
    }
}

}  // namespace planorex::dxf

/*
 * Parses a textbox's stored text one character at a time into drawable segments, and converts
 * between that stored form and what an edit field shows. BuildSegments binds the names it finds
 * through EndName, and RefreshDisplay later rereads the value through the same reference. Typed
 * text goes through EncodeText so that it can stand between double quotes in a command line.
 */
#include "objects/text_segments.h"

#include "engine/sim.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr const char* kNotFound = "<not found>";

// Turns the current segment into one of kind, or starts a new one when the
// current one already holds text.
TextSegment& StartSegment(SegmentList& segments, TextSegment::Kind kind) {
  // An empty plain segment is reused, so a text that begins with "$sim:temperature$" has no blank
  // piece before the read-out.
  if (!segments.back()->display.empty() || segments.back()->kind != TextSegment::Kind::Plain) {
    segments.push_back(std::make_unique<TextSegment>());
  }
  segments.back()->kind = kind;
  return *segments.back();
}

void EndName(TextSegment& segment, CSim& sim) {
  if (segment.ref.name == "n") {
    segment.kind = TextSegment::Kind::LineBreak;
    return;
  }
  if (segment.ref.Bind(sim.Quantities())) {
    RefreshDisplay(segment);
  } else {
    segment.display = kNotFound;
  }
}

}  // namespace

// "T=$sim:temperature$" gives the plain "T=", a quantity segment and then an empty plain one,
// since a closing "$" opens a new segment for whatever follows.
SegmentList BuildSegments(std::string_view text, CSim& sim) {
  SegmentList segments;
  if (text.empty()) return segments;
  segments.push_back(std::make_unique<TextSegment>());
  enum class State { Plain, AfterBreak, Name } state = State::Plain;
  for (char c : text) {
    switch (state) {
      case State::Plain:
        if (c == '$') {
          StartSegment(segments, TextSegment::Kind::Quantity);
          state = State::Name;
        } else if (c == '\r') {
          StartSegment(segments, TextSegment::Kind::LineBreak);
          state = State::AfterBreak;
        } else {
          segments.back()->display += c;
        }
        break;
      case State::AfterBreak:
        // The line feed of a CR LF pair belongs to the break already made; dropping it here keeps
        // it out of the next line's text.
        if (c == '\n') break;
        segments.push_back(std::make_unique<TextSegment>());
        if (c == '$') {
          segments.back()->kind = TextSegment::Kind::Quantity;
          state = State::Name;
        } else if (c == '\r') {
          segments.back()->kind = TextSegment::Kind::LineBreak;
        } else {
          segments.back()->display += c;
          state = State::Plain;
        }
        break;
      case State::Name:
        if (c == '\n') break;
        if (c != '$') {
          segments.back()->ref.name += c;
          break;
        }
        EndName(*segments.back(), sim);
        segments.push_back(std::make_unique<TextSegment>());
        state = State::Plain;
        break;
    }
  }
  // The text ended before a closing "$", so EndName never ran and the name was not bound.
  if (state == State::Name) segments.back()->display = kNotFound;
  return segments;
}

void RefreshDisplay(TextSegment& segment) {
  if (segment.kind != TextSegment::Kind::Quantity) return;
  if (segment.ref.Bound()) {
    const Quantity& quantity = *segment.ref.Target();
    segment.display = Format("%g %s", quantity.Value(), quantity.Units().c_str());
  } else {
    segment.display = kNotFound;
  }
}

std::string EncodeText(std::string_view raw) {
  std::string stored;
  for (size_t k = 0; k < raw.size(); ++k) {
    const char c = raw[k];
    if (c == '\n') {
      stored += "$n$";
    } else if (c == '\r') {
      stored += "$n$";
      // CR LF counts as one line end, so the LF is skipped and the pair yields a single "$n$".
      if (k + 1 < raw.size() && raw[k + 1] == '\n') ++k;
    } else if (c != '"') {
      stored += c;
    }
  }
  return stored;
}

std::string DecodeText(std::string_view stored) {
  std::string raw;
  for (size_t k = 0; k < stored.size(); ++k) {
    if (stored.substr(k, 3) == "$n$") {
      raw += "\r\n";
      // Two here and one from the loop step past the three characters of "$n$".
      k += 2;
    } else {
      raw += stored[k];
    }
  }
  return raw;
}

}  // namespace talvex

#pragma once

#include <optional>
#include <string>

namespace talvex {

class CSim;

// The data of the graph a person means when copying "the graph's data": the
// selected graph, or the world's only graph; nothing when neither says which.
// Tab-separated, with the document's title, as its Save button writes it
// (spreadsheets paste it into columns).
std::optional<std::string> GraphDataToCopy(const CSim& sim, const std::string& title);

}  // namespace talvex

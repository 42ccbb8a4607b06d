/*
 * Builds the command reference out of the program's own keyword tables, so a keyword added to a
 * table shows up here without further work. CommandReference makes a temporary world, reads the
 * tables of the interpreter, of each kind's type and object and of each gallery interaction, and
 * turns them into sections. ReferenceText and ReferenceHtml render that list, and
 * UndescribedKeywords searches it for gaps. Nothing is cached: each call builds the list anew. The
 * anchor ties the steps together, as it selects the descriptions, answers help lookups and becomes
 * the HTML link target.
 */
#include "catalog/command_reference.h"

#include <memory>
#include <sstream>

#include "catalog/keyword_descriptions.h"
#include "engine/command_interpreter.h"
#include "engine/kind_catalog.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/scripted_ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

std::string ValueWord(ValueType type) {
  switch (type) {
    case ValueType::Double: return "number";
    case ValueType::String: return "name";
    case ValueType::Byte:
    case ValueType::Int:
    case ValueType::Long: return "whole number";
    case ValueType::None: return "";
  }
  return "";
}

std::string RangeText(const ParamDesc& desc) {
  if (desc.type == ValueType::None) return "";
  // For names the limits count characters, not a numeric value, so min 1 and max 24 give "1 to 24
  // characters".
  if (desc.type == ValueType::String) {
    return Format("%g to %g characters", desc.min, desc.max);
  }
  return Format("%g to %g", desc.min, desc.max);
}

ReferenceSection Section(std::string anchor, std::string title, std::string usage,
                         ParamTable table) {
  // The anchor is copied while title and usage are moved, because the loop below still needs it to
  // look up each description.
  ReferenceSection section{anchor, std::move(title), std::move(usage), {}};
  for (const ParamDesc& desc : table) {
    // Entries own copies of their strings, so they stay valid after the world and the objects that
    // supplied the table are gone.
    section.entries.push_back(
        {desc.name, ValueWord(desc.type), RangeText(desc), KeywordDescription(anchor, desc.name)});
  }
  return section;
}

}  // namespace

std::vector<ReferenceSection> CommandReference() {
  std::vector<ReferenceSection> sections;
  sections.push_back(Section("commands", "Commands and system parameters",
                             "KEYWORD [VALUE] [KEYWORD [VALUE] ...]", CommandInterpreter::Table()));
  // Declared before sim, which is given its address, so that it is destroyed after sim.
  ScriptedUiHost host;
  CSim sim(&host);
  const KindCatalog& catalog = InstalledKindCatalog();
  for (int category = 0; category < kCategoryCount; ++category) {
    const std::string kind = kKinds[category].word;
    // The result is used unchecked: each category below kCategoryCount needs a case in MakeType,
    // which otherwise returns null.
    std::unique_ptr<CObjType> type = catalog.makeType(&sim, category);
    sections.push_back(Section("objtype " + kind, "Types of " + kind,
                               "objtype " + kind + " name \"NAME\" [KEYWORD VALUE ...]",
                               type->GetParamTable()));
    // A sample object is needed because the object's table is separate from its type's. Being
    // declared after type, it is destroyed first.
    std::unique_ptr<CSimObject> object = type->NewObject();
    sections.push_back(Section(kind, "Objects: " + kind,
                               kind + " \"TYPE NAME\" [KEYWORD VALUE ...]",
                               object->GetParamTable()));
  }
  for (int id = 0; id < CSim::kGallerySize; ++id) {
    const CInteraction* prototype = sim.Interactions().Prototype(id);
    ReferenceSection section =
        Section(std::string("interaction ") + prototype->Name(),
                std::string("Interaction ") + prototype->Name(),
                std::string("interaction ") + prototype->Name() +
                    " objtype1 \"TYPE\" objtype2 \"TYPE\" [KEYWORD VALUE ...]",
                prototype->GetParamTable());
    section.usage += "\n" + std::string(prototype->Description());
    sections.push_back(std::move(section));
  }
  return sections;
}

std::vector<std::string> UndescribedKeywords() {
  std::vector<std::string> missing;
  for (const ReferenceSection& section : CommandReference()) {
    for (const ReferenceEntry& entry : section.entries) {
      // Reported per section, as in "objtype mol: mass", so a keyword lacking text in two sections
      // is listed twice.
      if (entry.description.empty()) missing.push_back(section.anchor + ": " + entry.keyword);
    }
  }
  return missing;
}

namespace {

void WriteEntry(std::ostringstream& out, const ReferenceEntry& entry) {
  out << "  " << entry.keyword;
  if (!entry.value.empty()) out << " " << entry.value << " (" << entry.range << ")";
  out << "\n      " << entry.description << "\n";
}

void WriteSection(std::ostringstream& out, const ReferenceSection& section) {
  out << section.title << "\n  " << section.usage << "\n";
  for (const ReferenceEntry& entry : section.entries) WriteEntry(out, entry);
  out << "\n";
}

// "objtype mol" becomes "objtype-mol". Both the links and their targets go through here, so the
// two stay equal.
std::string AnchorOf(std::string_view anchor) {
  std::string name(anchor);
  for (char& c : name) {
    if (c == ' ') c = '-';
  }
  return name;
}

}  // namespace

std::string ReferenceText(std::string_view word) {
  const std::vector<ReferenceSection> sections = CommandReference();
  std::ostringstream out;
  if (word.empty()) {
    out << "Talvex command reference. `talvex-cli help WORD` explains a command, kind or "
           "keyword.\n\n";
    for (const ReferenceSection& section : sections) {
      out << section.title << ":";
      for (const ReferenceEntry& entry : section.entries) out << " " << entry.keyword;
      out << "\n";
    }
    return out.str();
  }
  bool found = false;
  for (const ReferenceSection& section : sections) {
    // An interaction also answers to its bare name: "lennard_jones_int" finds the section
    // "interaction lennard_jones_int". The comparison is exact, including case.
    if (section.anchor == word || section.anchor == "interaction " + std::string(word)) {
      WriteSection(out, section);
      found = true;
      // The whole section is already written, so its entries are not searched again. The other
      // sections still are: "mol" gives both the command's entry and the section on molecule
      // objects.
      continue;
    }
    for (const ReferenceEntry& entry : section.entries) {
      if (entry.keyword != word) continue;
      out << section.title << "\n";
      WriteEntry(out, entry);
      out << "\n";
      found = true;
    }
  }
  return found ? out.str() : std::string();
}

std::string ReferenceHtml() {
  const std::vector<ReferenceSection> sections = CommandReference();
  std::ostringstream out;
  out << "<html><head><title>Talvex command reference</title><style>\n"
         "body { font-family: sans-serif; }\n"
         "h1, h2 { color: #20407a; }\n"
         "h2 { border-bottom: 1px solid #c0c8d8; margin-top: 24px; }\n"
         "code { font-family: monospace; background: #f2f4f8; }\n"
         "td { padding: 2px 8px; vertical-align: top; }\n"
         "</style></head><body>\n"
         "<h1>Command reference</h1>\n"
         "<p><a href=\"guide.html\">Back to the guide</a>. Every command, kind and keyword of the "
         "command language, made from the program's own keyword tables. Values outside a range "
         "are clipped to it with a warning.</p>\n<p>";
  // The sections are walked twice, first for the list of links and then for the tables they lead
  // to.
  for (const ReferenceSection& section : sections) {
    out << "<a href=\"#" << AnchorOf(section.anchor) << "\">" << EscapeMarkup(section.title)
        << "</a><br>\n";
  }
  out << "</p>\n";
  for (const ReferenceSection& section : sections) {
    out << "<h2><a name=\"" << AnchorOf(section.anchor) << "\"></a>" << EscapeMarkup(section.title)
        << "</h2>\n<p><code>" << EscapeMarkup(section.usage) << "</code></p>\n<table>\n";
    for (const ReferenceEntry& entry : section.entries) {
      // Escaped here and not in the entries, because ReferenceText prints the same strings as they
      // are; the student_lesson text, for one, contains a ">".
      out << "<tr><td><code>" << EscapeMarkup(entry.keyword) << "</code></td><td>"
          << EscapeMarkup(entry.value) << "</td><td>" << EscapeMarkup(entry.range) << "</td><td>"
          << EscapeMarkup(entry.description) << "</td></tr>\n";
    }
    out << "</table>\n";
  }
  out << "</body></html>\n";
  return out.str();
}

}  // namespace talvex

// Writes a libFuzzer dictionary of the command language's keywords, taken
// from the keyword tables of the world, every kind and every interaction.
#include <cstdio>
#include <set>
#include <string>

#include "fuzz_world.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"

int main() {
  using namespace talvex;
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = fuzz::MakeWorld(host);
  std::set<std::string> words;
  const auto add = [&](ParamTable table) {
    for (const ParamDesc& desc : table) words.insert(desc.name);
  };
  add(sim->GetParamTable());
  for (int i = 0; i < sim->TypeCount(); ++i) {
    add(sim->TypeAt(i)->GetParamTable());
    if (const CSimObject* object = sim->TypeAt(i)->FirstObject()) add(object->GetParamTable());
  }
  for (int id = 0; id < CSim::kGallerySize; ++id) {
    words.insert(sim->Interactions().Prototype(id)->Name());
    add(sim->Interactions().Prototype(id)->GetParamTable());
  }
  for (const std::string& word : words) std::printf("\"%s\"\n", word.c_str());
  return 0;
}

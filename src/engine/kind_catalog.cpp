/*
 * Keeps one program-wide catalog, built on first use so that it can be installed during static
 * initialisation, and checks on each read that both makers are set.
 */
#include "engine/kind_catalog.h"

#include "script/check.h"

namespace talvex {
namespace {

KindCatalog& Installed() {
  static KindCatalog catalog;
  return catalog;
}

}  // namespace

void InstallKindCatalog(const KindCatalog& catalog) { Installed() = catalog; }

const KindCatalog& InstalledKindCatalog() {
  const KindCatalog& catalog = Installed();
  TALVEX_CHECK(catalog.makeType != nullptr && catalog.makePrototype != nullptr,
               "no kind catalog installed: link talvex::engine, which brings catalog/");
  return catalog;
}

}  // namespace talvex

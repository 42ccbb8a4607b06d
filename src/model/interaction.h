#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/pair_record.h"
#include "script/scripted.h"

namespace talvex {

class CObjType;
class CSim;
class WorldServices;

// What an interaction is: its gallery identity and the flags that decide
// where it may be used and how the step machinery treats it.
struct InteractionTraits {
  int galleryId;
  const char* name;
  const char* description;
  int category1;
  int category2;
  bool isDefault;
  bool anyTypes;
  bool usesEvents;  // hard: predicts and processes pair events
  bool usesForces;  // soft: computes pair forces every step
  bool flag1;
  bool flag2;
  bool hasProperties;
};

// The physics between the objects of two types. Every pair of types of a
// world has exactly one interaction in the world's table.
class CInteraction : public CScripted {
 public:
  CInteraction(WorldServices* world, const InteractionTraits& traits);
  ~CInteraction() override;

  // Reads the line; both types must be named, in type-list order for two of one category.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  ParamTable GetParamTable() const override;

  // A new interaction of the same class for the same world, with the
  // prototype's settings and no types.
  virtual std::unique_ptr<CInteraction> Clone() const = 0;
  virtual void BuildPairList() {}
  virtual void PredictAllEvents();
  virtual void PredictEvent(PairRecord& /*record*/) {}
  virtual void ComputeForces() {}
  // Adds each molecule's share of the pair energies (J/mol) and of the pair
  // virial at the molecules' present places, without stepping: what a
  // monitor of a world at rest reads. Nothing for interactions without
  // forces.
  virtual void EnergiesAtRest() {}
  // Called for every interaction after a type was deleted; true when it had to change.
  virtual bool OnTypeDeleted() { return false; }
  // A type other than its own two (a reaction product) is about to be deleted:
  // drop any pointer to it.
  virtual void ForgetType(const CObjType* /*type*/) {}
  // The interaction's own dialog, for an interaction new from the gallery or
  // one already in the table (which shows what it holds). On OK it submits the
  // lines that replace it; closed runs once the dialog is closed (later, in a
  // page: the answer must not need this interaction, which may be a
  // gallery's clone, to be alive).
  virtual void EditProperties(bool /*fromGallery*/, std::function<void()> closed) {
    if (closed) closed();
  }
  // Appends "interaction NAME objtype1 ..." as a saved file writes it.
  Status WriteCommand(std::string& line) const;
  // The same line as a person would type it (no trailing blanks).
  std::string CommandLine() const;
  // What a soft interaction tells the automatic time step: the smaller mass of
  // its two types (amu), its well depth (kJ/mol) and equilibrium separation (nm).
  virtual void TimeStepParameters(double& mass, double& welldepth, double& separation) const;
  virtual void ProcessEvent(PairRecord& /*record*/) {}

  const InteractionTraits& Traits() const { return m_traits; }
  const char* Name() const { return m_traits.name; }
  const char* Description() const { return m_traits.description; }
  int GalleryId() const { return m_traits.galleryId; }
  bool IsNull() const { return m_traits.galleryId == 0; }
  bool Accepts(int category1, int category2) const;
  WorldServices* World() const { return m_world; }
  CObjType* Type1() const { return m_type1; }
  CObjType* Type2() const { return m_type2; }
  void SetTypes(CObjType* type1, CObjType* type2) { m_type1 = type1, m_type2 = type2; }
  PairRecord* FirstPair() const { return m_firstPair; }

 protected:
  // objtype1 and objtype2.
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;
  // The final checks of reading: both types present, ordered by type index.
  Status FinishTypes(std::string& msgs, const char* missingMessage);
  // The "interaction:" + type names + ":" prefix of the interaction's quantity names.
  std::string QuantityPrefix() const;

  // Moves the pair list to the front of the free records.
  void RecyclePairs();
  // A record from the free list, or a new one made by NewRecord.
  PairRecord* TakeRecord();
  void AppendPair(PairRecord* record);
  // Lists the pair of two objects at the end of the pair list, linked into
  // the first object's pair chain and, when it moves, the second's.
  PairRecord* ListPair(CSimObject* object1, CSimObject* object2, bool secondMoves);
  // Puts one record back on the free records.
  void ReleaseRecord(PairRecord* record) {
    record->next = m_freeRecords;
    m_freeRecords = record;
  }
  // Links a record at the front of an object's pair chain.
  static void LinkToChain(CSimObject* object, PairLink& link);
  // After an event changed an object's motion: every other pair in its chain
  // is taken out of the event queue and predicted again by its owner.
  void RepredictChain(CSimObject* object, const PairRecord* except);
  virtual PairRecord* NewRecord() { return new PairRecord; }

  WorldServices* m_world;
  InteractionTraits m_traits;
  CObjType* m_type1 = nullptr;
  CObjType* m_type2 = nullptr;
  PairRecord* m_firstPair = nullptr;
  PairRecord* m_lastPair = nullptr;
  PairRecord* m_freeRecords = nullptr;
  // Every record made, wherever it is linked now (pair list, free records or
  // lists of the concrete interaction).
  std::vector<std::unique_ptr<PairRecord>> m_records;
};

}  // namespace talvex

#pragma once

#include <cstdint>
#include <vector>

#include "engine/world_kind.h"
#include "interactions/lj_pair_kernels.h"
#include "interactions/molecule_pairs.h"
#include "model/bound_quantities.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

class CMol;

// Lennard-Jones 12-6 pair forces between two molecule types, cut off at
// cutoff and capped inside r_cap so that overlapping molecules feel a finite
// force and reach the potential energy max_pe at zero separation.
class CLennardJonesInt : public WithWorld<CInteraction> {
 public:
  explicit CLennardJonesInt(WorldServices* world);

  ParamTable GetParamTable() const override;
  // The keywords of the interaction's line, whose limits its dialog offers.
  static ParamTable Table();
  void RegisterQuantities() override;
  std::unique_ptr<CInteraction> Clone() const override;
  void BuildPairList() override;
  void ComputeForces() override;
  void EnergiesAtRest() override;
  void TimeStepParameters(double& mass, double& welldepth, double& separation) const override;
  // "Edit Lennard-Jones Interaction Details". One new from the gallery
  // proposes the sum of the two radii as its separation; one in the table
  // shows what it holds.
  void EditProperties(bool fromGallery, std::function<void()> closed) override;

  // The pair potential (J/mol) and the force along the line of centres
  // (J/(mol nm), positive repulsive) at distance r, with the constants of the
  // last pair-list rebuild.
  double PairEnergy(double r) const;
  double PairForce(double r) const;
  size_t PairCount() const { return m_pairs.Pairs().size(); }
  // Searches afresh for the pairs within cutoff + margin, and how often
  // that was done.
  void SearchPairs();
  uint64_t PairSearches() const { return m_pairSearches; }

  double cutoff = 0.5;     // nm; no interaction at or beyond it
  double eqmSepn = 0.1;    // nm; separation of minimum energy
  double maxPe = 500;      // kJ/mol; pair energy at zero separation
  double welldepth = 1.0;  // kJ/mol

 private:
  // Derived at each rebuild from the parameters:
  //   sigma = eqm_sepn 2^(-1/6);  U(r) = 4 eps [(sigma/r)^12 - (sigma/r)^6] for r_cap <= r <
  //   cutoff; inside r_cap the energy runs linearly from max_pe at r = 0 with the constant force
  //   F_cap.
  void UpdateConstants();
  double m_innerDistance = 0;  // r_cap, nm
  double m_innerDistanceSquared = 0;
  double m_cutoffSquared = 0;
  double m_sigma = 0;  // nm
  double m_sigma6 = 0;
  double m_welldepthJ = 0;  // J/mol
  double m_innerForce = 0;  // F_cap, J/(mol nm), negative
  // The molecules of the two types and their pairs within cutoff + margin
  // at the positions of the last search, the pairs also as two index arrays
  // into the working arrays below. The list holds every pair within cutoff +
  // s while no molecule has moved (margin - s) / 2 from there: it outlives
  // the world's rebuilds of its lists, which must allow for the fastest
  // molecule's speed rather than for how far molecules actually went. Being
  // in (first, second) order, the pairs within the cut-off come in the same
  // order whenever the list was found.
  MoleculePairs m_pairs;
  std::vector<int32_t> m_firsts, m_seconds;
  std::vector<double> m_foundXY;
  std::vector<CMol*> m_current;
  double m_foundMargin = -1;  // nm; negative until the first search
  double m_foundCutoff = 0;
  uint64_t m_pairSearches = 0;
  // Whether the types still have the molecules of the last search, and
  // whether its list still holds every pair within cutoff + s.
  bool SameMolecules();
  bool FoundListHolds(double reachBeyondCutoff) const;
  // Working copies of the molecules' positions (x, y after one another) and
  // force sums (the second type's after the first's), so that the pair loops
  // run over contiguous memory; the arithmetic is the same.
  std::vector<double> m_xy;
  std::vector<ForceSums> m_sums;
  // A shorter list drawn from the pair list for the next few steps: the
  // pairs within cutoff + skin at the positions it was drawn at. While no
  // molecule has moved half the skin from there (checked on the actual
  // positions) it holds every pair within the cut-off, in the same order.
  bool ShortListHolds() const;
  void DrawShortList();
  std::vector<int32_t> m_shortFirsts, m_shortSeconds;
  std::vector<double> m_drawnXY;
  double m_shortSkin = 0;
  bool m_shortDrawn = false;
  bool m_useShortList = true;
  int m_shortListSteps = 0;
  // The pairs within the cut-off among one stretch of the list at this step,
  // their separations and their terms.
  std::vector<int32_t> m_nearFirsts, m_nearSeconds;
  std::vector<double> m_dx, m_dy;
  std::vector<PairTerms> m_terms;

  BoundQuantities m_quantities;
};

}  // namespace talvex

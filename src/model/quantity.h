#pragma once

#include <string>
#include <vector>

namespace talvex {

class QuantityRef;
class QuantityRegistry;

// A named numerical value of the world offered to textboxes, sliders and
// graphs. Embedded in its owner (world, type, object or interaction); the world
// only keeps a pointer to it in its sorted registry. Not copyable: references
// point at it.
class Quantity {
 public:
  static constexpr int kWritable = 1;
  static constexpr int kReadable = 2;

  Quantity() = default;
  Quantity(const Quantity&) = delete;
  Quantity& operator=(const Quantity&) = delete;
  // Unbinds every reference to it and leaves the registry.
  ~Quantity();

  // Describes the quantity; value points at the owner's field (not owned).
  void Init(double* value, int access, std::string name, std::string units, std::string description,
            double min = 0, double max = 1);
  // Enters it in a world's registry (leaving any registry it was in).
  void Register(QuantityRegistry& registry);
  void Unregister();

  double Value() const { return *m_value; }
  double* ValuePtr() const { return m_value; }
  bool Writable() const { return (m_access & kWritable) != 0; }
  int Access() const { return m_access; }
  const std::string& Name() const { return m_name; }
  const std::string& Units() const { return m_units; }
  const std::string& Description() const { return m_description; }
  double Min() const { return m_min; }
  double Max() const { return m_max; }
  QuantityRegistry* Registry() const { return m_registry; }
  const std::vector<QuantityRef*>& Users() const { return m_users; }

 private:
  friend class QuantityRef;
  void UnbindAll();

  double* m_value = nullptr;
  int m_access = kReadable;
  std::string m_name;
  std::string m_units;
  std::string m_description;
  double m_min = 0;
  double m_max = 1;
  std::vector<QuantityRef*> m_users;
  QuantityRegistry* m_registry = nullptr;
};

// A binding by name to a quantity, held by a textbox, graph or slider. It
// becomes unbound when the quantity disappears and can bind again by name.
class QuantityRef {
 public:
  QuantityRef() = default;
  explicit QuantityRef(std::string quantityName) : name(std::move(quantityName)) {}
  QuantityRef(const QuantityRef&) = delete;
  QuantityRef& operator=(const QuantityRef&) = delete;
  ~QuantityRef() { Unbind(); }

  // Looks the name up in the registry; binds when found.
  bool Bind(const QuantityRegistry& registry);
  void Unbind();
  bool Bound() const { return m_quantity != nullptr; }
  // Refers to another name: unbound when it differs, looked up afresh at the next binding.
  void SetName(const std::string& newName) {
    if (name != newName) Unbind();
    name = newName;
  }
  Quantity* Target() const { return m_quantity; }

  std::string name;
  std::string text;  // second text, for the holder's use
  int flag = 2;      // for the holder's use

 private:
  friend class Quantity;
  Quantity* m_quantity = nullptr;
};

}  // namespace talvex

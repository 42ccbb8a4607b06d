/*
 * Runs the forms that edit the properties of molecule, wall, piston, monitor and textbox types, a
 * form for a name alone, and the question asked when a piston type lacks a wall type. A form fills
 * its fields from the current values, runs through RunForm and returns new values on OK or nothing
 * otherwise; the current values are never changed. Where there is a preview, one lambda reads the
 * fields both for drawing and for the result, so the two agree. Widgets are made without a parent
 * and pass to the dialog when RunForm installs the layout.
 */
#include "dialogs/type_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "help_window.h"
#include "objects/editing_support.h"
#include "objects/molecule.h"
#include "objects/molecule_values.h"
#include "objects/monitor.h"
#include "objects/monitor_values.h"
#include "objects/piston.h"
#include "objects/piston_values.h"
#include "objects/textbox_values.h"
#include "objects/wall.h"
#include "objects/wall_values.h"
#include "script/keyword_ids.h"

namespace talvex::app {
namespace {

// A name field: at most 24 characters, and no double quote can be typed.
QLineEdit* NameField(const std::string& name) {
  auto* field = new QLineEdit(QString::fromStdString(name));
  field->setObjectName(QStringLiteral("name"));
  // The limit also applies to the text already there: a longer name is cut to its first 24
  // characters.
  field->setMaxLength(24);
  // The pattern also matches an empty text, so the field does not insist on a name. The field owns
  // the validator.
  field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), field));
  return field;
}

QColor ToQt(Color c) { return QColor(c.r, c.g, c.b); }
// The channels of a QColor read as 0 to 255, so the casts lose nothing; an alpha value is dropped.
Color FromQt(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

// A button that shows a colour and opens the colour chooser.
class ColourButton : public QPushButton {
 public:
  // The title is captured by value because the click handler runs long after the constructor's
  // argument is gone.
  ColourButton(Color colour, const QString& title) : m_colour(colour) {
    Show();
    connect(this, &QPushButton::clicked, this, [this, title] {
      const QColor chosen = QColorDialog::getColor(ToQt(m_colour), this, title);
      // Cancelling the chooser gives an invalid colour, and the button then keeps the one it has.
      if (chosen.isValid()) m_colour = FromQt(chosen), Show();
    });
  }
  Color Value() const { return m_colour; }

 private:
  // Paints the icon from m_colour, so it has to be called after each change of the colour or the
  // button shows the old one.
  void Show() {
    QPixmap swatch(40, 14);
    swatch.fill(ToQt(m_colour));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    setText(QStringLiteral("Colour..."));
  }
  Color m_colour;
};

// Runs a form with OK, Cancel and Help: true on OK.
bool RunForm(QDialog& dialog, const QString& title, QFormLayout* form, const QString& note) {
  dialog.setWindowTitle(title);
  QDialogButtonBox* buttons = OkCancelHelp(dialog, help_topic::kBuilding);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  // An empty note adds no label, so no gap is left between form and buttons.
  if (!note.isEmpty()) {
    auto* label = new QLabel(note);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  layout->addWidget(buttons);
  // The dialog belongs to the caller, so its fields can still be read after this returns.
  return dialog.exec() == QDialog::Accepted;
}

// A new type has no old name to leave behind, so it gets an empty note, which RunForm leaves out.
QString RenameNote(bool isNew) {
  return isNew ? QString()
               : QStringLiteral(
                     "Changing the name makes a new type with these properties; the "
                     "type of the old name stays as it was.");
}

// Edits one molecule type. The fields for mass, radius and energy are built from the type table's
// keywords, while the line thickness, as a fraction of the radius, is given its bounds of 0 and 1
// here.
std::optional<MoleculeTypeValues> RunMoleculeTypeDialog(QWidget* parent,
                                                        const MoleculeTypeValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  auto* mass = TableNumberField(CMolType::TypeTable(), kw::mass, 3, current.mass);
  auto* radius = TableNumberField(CMolType::TypeTable(), kw::radius, 3, current.radius);
  auto* energy =
      TableNumberField(CMolType::TypeTable(), kw::form_energy, 3, current.formationEnergy);
  auto* thickness = NumberField(0, 1, 2, current.lineThickness);
  auto* fill = new ColourButton(current.fill, QStringLiteral("Fill Colour"));
  auto* line = new ColourButton(current.line, QStringLiteral("Line Colour"));
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(QStringLiteral("Mass (amu):"), mass);
  form->addRow(QStringLiteral("Radius (nm):"), radius);
  form->addRow(QStringLiteral("Formation energy (kJ/mol):"), energy);
  form->addRow(QStringLiteral("Line thickness (fraction of radius):"), thickness);
  form->addRow(QStringLiteral("Fill colour:"), fill);
  form->addRow(QStringLiteral("Line colour:"), line);
  // Starts from a copy of the current values, so members without a field here, such as isNew, pass
  // through unchanged. The widget pointers are captured by value and current by reference, so the
  // lambda must not outlive this call.
  const auto read = [=, &current] {
    MoleculeTypeValues v = current;
    v.name = name->text().toStdString();
    v.mass = mass->value(), v.radius = radius->value();
    v.formationEnergy = energy->value(), v.lineThickness = thickness->value();
    v.fill = fill->Value(), v.line = line->Value();
    return v;
  };
  // The fields are read anew at each drawing, so the preview shows edits that have not been
  // confirmed. Without a drawPreview callback it draws nothing.
  auto* preview = new PreviewBox(
      [&current, read](Canvas& canvas, LogicalPoint a, LogicalPoint b) {
        if (current.drawPreview) current.drawPreview(canvas, a, b, read());
      },
      QSize(160, 120));
  // The fields do not repaint the preview when they change; this button does it on request.
  auto* update = new QPushButton(QStringLiteral("Update Preview"));
  QObject::connect(update, &QPushButton::clicked, preview, [preview] { preview->update(); });
  form->addRow(QStringLiteral("Preview (as in the view):"), preview);
  form->addRow(QString(), update);
  if (!RunForm(dialog, QStringLiteral("Edit Molecule Type Properties"), form,
               RenameNote(current.isNew)))
    return std::nullopt;
  return read();
}

// Edits one wall type. It holds two separate either-or choices, the source of the temperature and
// the way molecules bounce, and both are made with radio buttons in the same dialog.
std::optional<WallTypeValues> RunWallTypeDialog(QWidget* parent, const WallTypeValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  auto* system = new QRadioButton(QStringLiteral("Use current system temperature"));
  auto* special = new QRadioButton(QStringLiteral("Use this special temperature (K):"));
  auto* temperature =
      TableNumberField(CWallType::TypeTable(), kw::temperature, 1, current.temperature);
  (current.systemTemperature ? system : special)->setChecked(true);
  // Editing the number implies the special temperature, so its button is checked along with it.
  // The field already has its starting value when this is connected, so a type that uses the
  // system temperature opens with that choice intact.
  QObject::connect(temperature, &QDoubleSpinBox::valueChanged, special,
                   [special] { special->setChecked(true); });
  auto* thermal = new QRadioButton(QStringLiteral("Thermal"));
  auto* elastic = new QRadioButton(QStringLiteral("Elastic"));
  // Radio buttons with the same parent exclude one another. Without a group of their own, these
  // two would form one set with the temperature buttons, and choosing Elastic would clear the
  // temperature choice.
  auto* bounce = new QButtonGroup(&dialog);
  bounce->addButton(thermal);
  bounce->addButton(elastic);
  (current.thermal ? thermal : elastic)->setChecked(true);
  auto* thickness = TableWholeField(CWallType::TypeTable(), kw::linethick, current.lineThickness);
  auto* colour = new ColourButton(current.line, QStringLiteral("Wall Colour"));
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(system);
  form->addRow(special, temperature);
  form->addRow(thermal, elastic);
  form->addRow(QStringLiteral("Line thickness (pixels):"), thickness);
  form->addRow(QStringLiteral("Line colour:"), colour);
  const auto read = [=, &current] {
    WallTypeValues v = current;
    v.name = name->text().toStdString();
    v.lineThickness = thickness->value();
    // The temperature is returned even when the system temperature is chosen, so the number is
    // kept for a later switch.
    v.systemTemperature = system->isChecked(), v.temperature = temperature->value();
    v.thermal = thermal->isChecked(), v.line = colour->Value();
    return v;
  };
  auto* preview = new PreviewBox(
      [&current, read](Canvas& canvas, LogicalPoint a, LogicalPoint b) {
        if (current.drawPreview) current.drawPreview(canvas, a, b, read());
      },
      QSize(160, 50));
  // A new thickness shows at once; a new colour waits for the button below.
  QObject::connect(thickness, &QSpinBox::valueChanged, preview, [preview] { preview->update(); });
  auto* update = new QPushButton(QStringLiteral("Update Preview"));
  QObject::connect(update, &QPushButton::clicked, preview, [preview] { preview->update(); });
  form->addRow(QStringLiteral("Preview:"), preview);
  form->addRow(QString(), update);
  if (!RunForm(dialog, QStringLiteral("Edit Wall Type Properties"), form,
               RenameNote(current.isNew)))
    return std::nullopt;
  return read();
}

// Edits one piston type. It has no preview, so the fields are read just once, after OK. A single
// number field serves both drives: the value is the pressure or the spring's force constant,
// depending on the entry chosen beside it.
std::optional<PistonTypeValues> RunPistonTypeDialog(QWidget* parent,
                                                    const PistonTypeValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  auto* wallType = new QComboBox;
  for (const std::string& wall : current.wallTypes) wallType->addItem(QString::fromStdString(wall));
  // A wall type that is not in the list leaves the box on its first entry, and OK then returns
  // that one.
  wallType->setCurrentText(QString::fromStdString(current.wallType));
  auto* direction = new QComboBox;
  direction->addItems({QStringLiteral("Moves vertically"), QStringLiteral("Moves horizontally")});
  // The position of an entry carries its meaning here and when the result is read: 1 is
  // horizontal, and in the drive box 1 is the spring. Reordering the entries means changing both
  // places.
  direction->setCurrentIndex(current.horizontal ? 1 : 0);
  auto* mass = TableNumberField(CPistonType::TypeTable(), kw::mass, 1, current.mass);
  auto* drive = new QComboBox;
  drive->addItems({QStringLiteral("Constant pressure (N/m):"),
                   QStringLiteral("Spring, force constant (N/m per nm):")});
  drive->setCurrentIndex(current.spring ? 1 : 0);
  // A constant pressure may pull (down to -1 N/m); a spring only pushes back.
  auto* pressure = TableNumberField(CPistonType::TypeTable(), kw::const_press, 4, current.pressure);
  // Moves the lower limit to that of the chosen drive. The spin box raises a value below a new
  // minimum: with a spring minimum of 0, a pressure of -0.5 turns into 0 and stays 0 after
  // switching back to constant pressure.
  const auto limitPressure = [pressure](int mode) {
    pressure->setMinimum(
        TableRow(CPistonType::TypeTable(), mode == 1 ? kw::spring_press : kw::const_press).min);
  };
  // The drive was preset before the connection below exists, so the first limit has to be set by
  // hand.
  limitPressure(current.spring ? 1 : 0);
  QObject::connect(drive, &QComboBox::currentIndexChanged, pressure, limitPressure);
  auto* damping = TableNumberField(CPistonType::TypeTable(), kw::damp_const, 1, current.damping);
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(QStringLiteral("Wall type of its edges:"), wallType);
  form->addRow(QStringLiteral("Direction:"), direction);
  form->addRow(QStringLiteral("Mass (amu):"), mass);
  form->addRow(drive, pressure);
  form->addRow(QStringLiteral("Damping constant (1/ns):"), damping);
  if (!RunForm(dialog, QStringLiteral("Edit Piston Type Properties"), form,
               RenameNote(current.isNew)))
    return std::nullopt;
  // The copy keeps what the form does not show, such as the list of wall types.
  PistonTypeValues edited = current;
  edited.name = name->text().toStdString();
  edited.wallType = wallType->currentText().toStdString();
  edited.horizontal = direction->currentIndex() == 1;
  edited.mass = mass->value();
  edited.spring = drive->currentIndex() == 1;
  edited.pressure = pressure->value();
  edited.damping = damping->value();
  return edited;
}

// Edits one monitor type, with the same pattern of read() and preview as the molecule and wall
// forms.
std::optional<MonitorTypeValues> RunMonitorTypeDialog(QWidget* parent,
                                                      const MonitorTypeValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  auto* control = new QComboBox;
  // The entries must stand in the order of the MonitorKind values, because the index is cast to
  // that type and back. A new kind needs its entry at the matching place, or the form would return
  // a different kind from the one shown.
  control->addItems({QStringLiteral("Measure only"), QStringLiteral("Destructor"),
                     QStringLiteral("Density fixer"), QStringLiteral("Heater")});
  control->setCurrentIndex(static_cast<int>(current.control));
  auto* hatch = new QCheckBox(QStringLiteral("Hatch the inside"));
  hatch->setChecked(current.hatch);
  auto* label = new QCheckBox(QStringLiteral("Show the monitor's name"));
  label->setChecked(current.label);
  auto* thickness =
      TableWholeField(CMonitorType::TypeTable(), kw::linethick, current.lineThickness);
  auto* colour = new ColourButton(current.colour, QStringLiteral("Monitor Colour"));
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(QStringLiteral("Control:"), control);
  form->addRow(hatch);
  form->addRow(label);
  form->addRow(QStringLiteral("Line thickness (pixels):"), thickness);
  form->addRow(QStringLiteral("Colour:"), colour);
  // Serves the preview and the result alike; what has no field comes over from the current values.
  const auto read = [=, &current] {
    MonitorTypeValues v = current;
    v.name = name->text().toStdString();
    v.control = static_cast<MonitorKind>(control->currentIndex());
    v.hatch = hatch->isChecked(), v.label = label->isChecked();
    v.lineThickness = thickness->value(), v.colour = colour->Value();
    return v;
  };
  auto* preview = new PreviewBox(
      [&current, read](Canvas& canvas, LogicalPoint a, LogicalPoint b) {
        if (current.drawPreview) current.drawPreview(canvas, a, b, read());
      },
      QSize(200, 110));
  auto* update = new QPushButton(QStringLiteral("Update Preview"));
  QObject::connect(update, &QPushButton::clicked, preview, [preview] { preview->update(); });
  // The two check boxes repaint the preview at once, while name, control, thickness and colour
  // wait for the button.
  QObject::connect(hatch, &QCheckBox::toggled, preview, [preview] { preview->update(); });
  QObject::connect(label, &QCheckBox::toggled, preview, [preview] { preview->update(); });
  form->addRow(QStringLiteral("Preview:"), preview);
  form->addRow(QString(), update);
  if (!RunForm(dialog, QStringLiteral("Edit Monitor Type Properties"), form,
               RenameNote(current.isNew)))
    return std::nullopt;
  return read();
}

// Edits one textbox type. A sample line in the chosen font takes the place of a drawn preview and
// follows each change of font or size.
std::optional<TextboxTypeValues> RunTextboxTypeDialog(QWidget* parent,
                                                      const TextboxTypeValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  auto* font = new QFontComboBox;
  font->setCurrentFont(QFont(QString::fromStdString(current.font)));
  // The name is also set as plain text, since the result is taken from the text of the box. A font
  // name that is not installed here can so be kept as it was.
  font->setEditText(QString::fromStdString(current.font));
  auto* size = WholeField(4, 72, current.size);
  auto* example = new QLabel(QStringLiteral("Temperature: 300 K"));
  const auto showExample = [example, font, size] {
    QFont shown = font->currentFont();
    shown.setPointSize(size->value());
    example->setFont(shown);
  };
  QObject::connect(font, &QFontComboBox::currentFontChanged, example, showExample);
  QObject::connect(size, &QSpinBox::valueChanged, example, showExample);
  // Connecting does not call the lambda, so the sample needs this first call to match the starting
  // values.
  showExample();
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(QStringLiteral("Font:"), font);
  form->addRow(QStringLiteral("Size (points):"), size);
  form->addRow(QStringLiteral("Example:"), example);
  if (!RunForm(dialog, QStringLiteral("Edit Textbox Type Properties"), form,
               RenameNote(current.isNew)))
    return std::nullopt;
  // Built from the three fields alone, not from a copy of the current values as in the other type
  // forms.
  return TextboxTypeValues{name->text().toStdString(), font->currentText().toStdString(),
                           size->value()};
}

// Edits just the name, for kinds of type whose form has nothing else to offer. The kind word goes
// back unchanged.
std::optional<TypeNameValues> RunTypeNameDialog(QWidget* parent, const TypeNameValues& current) {
  QDialog dialog(parent);
  auto* form = new QFormLayout;
  QLineEdit* name = NameField(current.name);
  form->addRow(QStringLiteral("Name:"), name);
  QString title = QString::fromStdString(current.kindWord);
  // A kind word such as "slider" gives the title "Slider Type Properties". The check keeps the
  // first character from being accessed in an empty word.
  if (!title.isEmpty()) title[0] = title[0].toUpper();
  if (!RunForm(dialog, title + QStringLiteral(" Type Properties"), form, QString()))
    return std::nullopt;
  return TypeNameValues{current.kindWord, name->text().toStdString()};
}

// Asks whether a wall type may be made, and makes none itself. The answer lies in whether a value
// comes back at all; the value carries nothing more, and the values passed in are not used.
std::optional<NeedWallsValues> RunNeedWallsDialog(QWidget* parent, const NeedWallsValues&) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Need Walls to Make Pistons"),
                  QStringLiteral("The edges of a piston behave like walls, so a piston type needs "
                                 "a wall type. There is none yet: make one now?"),
                  QMessageBox::Cancel, parent);
  QPushButton* invent = box.addButton(QStringLiteral("Invent Wall Type"), QMessageBox::AcceptRole);
  box.exec();
  // Comparing with the one accepting button treats Cancel, Escape and closing the box alike, as a
  // no.
  if (box.clickedButton() != invent) return std::nullopt;
  return NeedWallsValues{};
}

}  // namespace

// The dialog functions are local to this file, so a new one can be reached from outside only once
// it is added here.
void RegisterTypeDialogs(QtDialogTable& table) {
  OnDialog(table, &RunMoleculeTypeDialog);
  OnDialog(table, &RunWallTypeDialog);
  OnDialog(table, &RunPistonTypeDialog);
  OnDialog(table, &RunMonitorTypeDialog);
  OnDialog(table, &RunTextboxTypeDialog);
  OnDialog(table, &RunTypeNameDialog);
  OnDialog(table, &RunNeedWallsDialog);
}

}  // namespace talvex::app

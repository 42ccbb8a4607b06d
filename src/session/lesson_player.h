#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view_mouse.h"
#include "session/player_host.h"

namespace talvex {

class CSim;
class Canvas;
class Clock;

// Replays a document's history from its start without a display and without
// recording, until the replay ends or 1000 ns of simulated time have passed
// (a lesson left running with delays to come never ends by itself).
void ReplayHeadless(CSim& sim, bool fast = false);

// A lesson player's view of the engine: what a page (or any front end that
// cannot block on a dialog) needs to open a lesson, play it at its pace, let
// students answer pauses and move sliders, and hand the results back.
// Mouse input arrives in device pixels of the canvas the front end draws on;
// that canvas maps 100 logical units to 96 CSS pixels, as the desktop does.
class LessonPlayer {
 public:
  // exportFolder receives a graph's saved data; clock paces the idle turns
  // (the real clock when none is given).
  explicit LessonPlayer(std::string exportFolder, Clock* clock = nullptr);
  ~LessonPlayer();
  LessonPlayer(const LessonPlayer&) = delete;
  LessonPlayer& operator=(const LessonPlayer&) = delete;

  // Opens a document's text as a fresh program opens its file: the random
  // sequence starts from its beginning, messages become banners. name titles
  // the document (a graph's exported data names it).
  void Load(std::string_view text, std::string_view name);
  // Opens a file's bytes (UTF-8, or UTF-16 with its mark) as Load does; a
  // file that is not a lesson leaves the open lesson as it is, and the answer
  // says why ("photo.png is not a lesson: it is not text").
  std::optional<std::string> Open(std::string_view bytes, std::string_view name);
  // A world that is no lesson opens stopped: true until it has run, so that
  // the page can say how to start it.
  bool WaitsForRun() const;
  // Whether the lesson offered to play itself from its start (autorun); the
  // front end asks the person and answers.
  bool AutorunOffered() const { return m_autorunOffered; }
  void AnswerAutorun(bool play);
  // Loads the same text again; a lesson that was playing plays again.
  void Restart();

  // The view's size in CSS pixels: the world is fitted into it.
  void SetViewSize(int width, int height);
  // The simulation area's width over its height, for a view that fits it
  // with no bands around it.
  double WorldAspect() const;
  // One idle turn: a batch of steps paced against the clock, a replay's due
  // commands, a delay waited out. False when the world wants no idle time.
  bool Tick();
  // n steps at once, without pacing; a stopped world moves for them.
  void Step(int n);
  // Run or stop the world (as Simulation > Run does).
  void RunOrStop();
  bool Running() const;
  // A key press in the view: continues a replay waiting at a pause.
  void Key(int key);
  // The sliders, for keyboard users: how many, what each sets (its title,
  // or its quantity), and a move of one by a fraction of its scale (as a
  // drag of its knob sets it). False when there is no such slider.
  int SliderCount() const;
  std::string SliderLabel(int index) const;
  bool NudgeSlider(int index, double fractionOfScale);
  bool WaitingAtPause() const;

  // A key of the page, by the name a browser gives it ("ArrowUp", "r",
  // "Enter"): Up and Down choose a slider, Left and Right move it by a
  // hundredth of its scale, Page Up and Page Down by a tenth; R runs or stops
  // the world; Esc ends a drag; Enter and other characters go to the world
  // (a pause waits for any key). announce: what to tell a screen reader.
  struct KeyAnswer {
    bool handled = false;
    std::string announce;
  };
  KeyAnswer PressKey(std::string_view name);

  // The world and the mouse's feedback.
  void Draw(Canvas& canvas);
  std::string StatusLine(bool blinkShown) const;
  // The messages for the page, worded for what the page has (its Restart
  // button, no console).
  std::vector<std::string> TakeBanners();

  // What each text box says now (read-outs filled in, one entry per box), for
  // readers that cannot see the canvas.
  std::vector<std::string> TextboxTexts() const;

  // A quantity's value; nothing for an unknown name.
  std::optional<double> Quantity(std::string_view name) const;
  // Sets a quantity as a slider does, through the command line; false when
  // the command failed (unknown or read-only quantity, value out of range).
  bool SetQuantity(std::string_view name, double value);

  // The world's own words for the desktop's menus and console, as the page
  // says them.
  static std::string ForThePage(std::string text);

  void MouseDown(const Canvas& view, int32_t x, int32_t y);
  void MouseMove(const Canvas& view, int32_t x, int32_t y);
  void MouseUp(const Canvas& view, int32_t x, int32_t y);
  // The mouse shape the view asks for at a point.
  ViewCursor Cursor(const Canvas& view, int32_t x, int32_t y);

  // A graph's data as tab-separated text (its Save button's file); nothing
  // when the graph of that type and id does not exist.
  std::optional<std::string> GraphData(std::string_view typeName, long id) const;
  // The document as the desktop program saves it.
  std::string SaveText() const;
  std::string Fingerprint() const;

  PlayerHost& Host() { return m_host; }
  CSim& Sim() { return *m_sim; }
  const CSim& Sim() const { return *m_sim; }

 private:
  PlayerHost m_host;
  Clock* m_clock;
  std::unique_ptr<CSim> m_sim;
  std::unique_ptr<ViewMouse> m_mouse;
  int m_currentSlider = 0;  // the one the keys move
  std::string m_text;
  std::string m_name;
  int m_viewWidth = 640, m_viewHeight = 480;
  bool m_autorunOffered = false;
  bool m_playing = false;
};

}  // namespace talvex

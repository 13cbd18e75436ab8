/*
 * Builds the duel screen's object tree in code and wires its widgets into the duel components that
 * drive them. BuildDuelGameHud makes the canvas, a safe area and three layers named Screens,
 * Panels and Popups, then calls one builder per part. The builders share a DuelGameHud that they
 * fill as they go, and those handed the DuelModeManager pass it on to their components. Order
 * matters, because the search screen reads the names panel from the hud and the manager gets its
 * pointers only after the parts exist. Match rules live in the components; what is set here is
 * layout, starting visibility and references.
 */
#include "game/scenes/DuelGameHud.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/DuelCompleteUI.h"
#include "game/duel/DuelFlags.h"
#include "game/duel/DuelLeaderboard.h"
#include "game/duel/DuelMatchHud.h"
#include "game/duel/DuelModeFindPlayer.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelPlayerNames.h"
#include "game/duel/PlayerTagView.h"
#include "game/duel/UpgradeOption.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/economy/ShopArt.h"
#include "game/foundation/SceneNames.h"
#include "game/level/Progress.h"
#include "game/run/MoveDirection.h"
#include "game/scenes/DuelGameScene.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/ResolutionUiWindowScaleChanger.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/GamifiedRVView.h"
#include "game/ui/RewardedOffer.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;
using SceneKit::TextKey;

const Color kShade = Rgb(10, 14, 30, 190);
const Color kGold = Rgb(255, 206, 48);
// kPlayer and kRival colour the bars on both the scoreboard and the result card, so changing them
// here keeps the two screens matched.
const Color kPlayer = Rgb(255, 184, 28);
const Color kRival = Rgb(86, 150, 240);
const Color kPanelTop = Rgb(44, 56, 96);
const Color kPanelBottom = Rgb(24, 30, 56);

// The width and height go only into the generated sprite and do not size the node. Callers pass
// the same numbers they gave Node, for example 500 by 120 for a scoreboard side, so that the
// rounded corners and the border are drawn at their real proportions.
engine::Image& Panel(engine::GameObject& go, int w, int h, Color top = kPanelTop, Color bottom = kPanelBottom) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Panel(w, h, 28.0f, top, bottom, Rgb(255, 255, 255, 90), 3.0f));
  return img;
}

// The one anchor serves as both minimum and maximum, so the picture keeps a fixed size and pos
// places its centre. The sprite may be left null for flags and upgrade icons whose image is set
// later. It ignores raycasts, so an icon lying on a button does not take the button's clicks.
engine::Image& Picture(engine::Engine& e, engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                       Vec2 size, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  engine::GameObject& go = Node(e, name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(std::move(sprite));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// Origin 0 fills from the left and 1 from the right, so two bars stretched over the same track
// grow towards each other. The bar sits 4 units inside its parent on every side and starts empty.
engine::Image& Bar(engine::Engine& e, engine::Transform& parent, const std::string& name, Color c, int origin) {
  engine::GameObject& go = Stretch(e, name, parent, {4, 4}, {-4, -4});
  auto& img = Fill(go, c, false);
  img.type = engine::ImageType::Filled;
  img.fillMethod = engine::FillMethod::Horizontal;
  img.fillOrigin = origin;
  img.SetFillAmount(0.0f);
  return img;
}

// One side of the scoreboard: name tag, money, and a flag for the rival.
void Side(engine::Engine& e, engine::Transform& top, bool player, DuelMatchHud& board, engine::Image*& flag) {
  // The same value is used for anchor and pivot, so each box hugs its own top corner: 0 puts the
  // player at the left and 1 puts the rival at the right, with the 24 unit margin mirrored by
  // sign.
  const float sx = player ? 0.0f : 1.0f;
  engine::GameObject& box = Node(e, player ? "PlayerSide" : "OpponentSide", top, {sx, 1}, {sx, 1}, {sx, 1},
                                 {player ? 24.0f : -24.0f, -20}, {500, 120});
  Panel(box, 500, 120, player ? Rgb(120, 84, 20) : Rgb(34, 64, 130), player ? Rgb(70, 46, 10) : Rgb(18, 32, 80));
  // The wide 130 unit inset is on the badge's side. The badge is centred 64 units from the edge
  // and is 96 wide, so it reaches 112 and leaves 18 units clear before the text.
  const float textLeft = player ? 24.0f : 130.0f, textRight = player ? -130.0f : -24.0f;
  engine::Label& tag = Text(e, box.transform(), "Name", "", 38, player ? TextAlignment::Left : TextAlignment::Right,
                            Color::White(), {0, 0.5f}, {1, 1}, {textLeft, 0}, {textRight, -8});
  tag.SetBold(true);
  tag.gameObject().AddComponent<PlayerTagView>().isPlayer = player;
  engine::Label& cash = Text(e, box.transform(), "Cash", "0$", 44, player ? TextAlignment::Left : TextAlignment::Right,
                             player ? kGold : Rgb(170, 210, 255), {0, 0}, {1, 0.5f}, {textLeft, 8}, {textRight, 0});
  cash.SetBold(true);
  (player ? board.playerCash : board.opponentCash) = &cash;
  engine::Image& badge = Picture(e, box.transform(), player ? "PlayerBadge" : "OpponentFlag", {player ? 1.0f : 0.0f, 0.5f},
                                 {player ? -64.0f : 64.0f, 0}, {96, 64});
  // The player's badge gets a fixed icon, while the rival's stays without a sprite and is handed
  // back through flag. The player's call never writes flag, so the caller must start it at null.
  if (player) badge.SetSprite(ShopArt::Icon("Long"));
  else flag = &badge;
}

void BuildScoreboard(engine::Engine& e, engine::Transform& screens, DuelModeManager& m, DuelGameHud& hud) {
  engine::GameObject& top = Stretch(e, "Scoreboard", screens);
  auto& board = top.AddComponent<DuelMatchHud>();
  board.manager = &m;
  engine::Image* flag = nullptr;
  // Both calls write into the same board: each sets its own cash label, and only the rival's call
  // sets flag. That is why opponentFlag is assigned after the second one.
  Side(e, top.transform(), true, board, flag);
  Side(e, top.transform(), false, board, flag);
  board.opponentFlag = flag;
  // How much of the picture each side has dug, meeting in the middle.
  engine::GameObject& track = Node(e, "DugTrack", top.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40},
                                   {720, 46});
  Fill(track, Rgb(12, 16, 30, 220), false);
  // Both bars cover the whole track and differ only in the side they fill from. With the player at
  // 0.3 and the rival at 0.5, the middle 0.2 of the track stays dark.
  engine::Image& mine = Bar(e, track.transform(), "PlayerDug", kPlayer, 0);
  engine::Image& theirs = Bar(e, track.transform(), "OpponentDug", kRival, 1);
  board.playerDug = &mine;
  board.opponentDug = &theirs;
  TextKey(e, top.transform(), "DuelTitle", "Duel_Title", 34, TextAlignment::Center, Color::White(), {0.5f, 1},
          {0.5f, 1}, {-300, -130}, {300, -88})
      .SetBold(true);
  // The progress counter is a separate object outside the canvas tree. It shares the player's bar
  // with the board, so the same image is reachable as both progress.fill and board.playerDug; take
  // care that a change to one user does not upset the other.
  auto& progress = e.CreateGameObject("ProgressCounter").AddComponent<Progress>();
  progress.fill = &mine;
  board.progress = &progress;
  hud.progress = &progress;
  hud.scoreboard = &board;
}

JoystickMoveDirection& BuildJoystick(engine::Engine& e, engine::Transform& game, engine::RectTransform*& rect) {
  // The disc is made on the first call and kept for later builds, and the base and the knob share
  // it. A corner radius of 64 on a 128 unit square gives a full circle, which each image then
  // tints with its own colour.
  static const auto disc = ShopArt::Panel(128, 128, 64.0f, Color::White(), Rgb(225, 230, 240), Rgb(255, 255, 255, 160), 4.0f);
  // The pivot of 1.3 lies outside the rect on purpose: with a width of 300 it pushes the right
  // edge 90 units in from the screen's right side, since 0.3 times 300 is 90.
  engine::GameObject& area = Node(e, "Joystick", game, {1, 0}, {1, 0}, {1.3f, 0}, {0, 70}, {300, 300});
  Fill(area, Rgb(30, 36, 60, 110)).SetSprite(disc);
  engine::GameObject& knob = Node(e, "Knob", area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {130, 130});
  Fill(knob, Rgb(255, 255, 255, 225), false).SetSprite(disc);
  auto& stick = area.AddComponent<engine::FixedJoystick>();
  stick.handle = knob.GetComponent<engine::RectTransform>();
  auto& source = area.AddComponent<JoystickMoveDirection>();
  source.joystick = &stick;
  // The area's rect goes back through the reference parameter, while the return value is the
  // movement source that reads the stick.
  rect = area.GetComponent<engine::RectTransform>();
  return source;
}

// Ordinary cards and bonus cards come from this one builder with the same parts, including the
// bonus banner; the list the caller puts them in is what separates them. The card gets a pointer
// back to its area and starts hidden.
UpgradeOption& Card(engine::Engine& e, engine::Transform& parent, const std::string& name, UpgradeSelectionArea& area) {
  auto& button = MenuButton(e, parent, name, "", {0, 0}, {260, 310}, Rgb(62, 76, 124), Rgb(30, 36, 64), {0.5f, 0.5f});
  engine::GameObject& go = button.gameObject();
  // The button's first child is its visible face, and the card's contents are parented there. This
  // relies on MenuButton creating that child first; with no children, front() would be undefined.
  engine::Transform& face = *go.transform().children().front();
  auto& option = go.AddComponent<UpgradeOption>();
  option.SelectButton = button.btn;
  option.area = &area;
  option.Icon = &Picture(e, face, "Icon", {0.5f, 1}, {0, -110}, {100, 100});
  option.TitleText = &Text(e, face, "Title", "", 34, TextAlignment::Center, Color::White(), {0, 0}, {1, 0}, {10, 92},
                           {-10, 140});
  option.TitleText->SetBold(true);
  // Titles vary in length with the upgrade and the language, so the size may shrink from 34 down
  // to 18 to stay inside the box.
  option.TitleText->SetAutoSize(true, 18, 34);
  option.DescriptionText = &Text(e, face, "Description", "", 50, TextAlignment::Center, kGold, {0, 0}, {1, 0},
                                 {10, 22}, {-10, 86});
  option.DescriptionText->SetBold(true);
  engine::GameObject& banner = Node(e, "RVBanner", face, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 52});
  Fill(banner, Rgb(214, 58, 120), false);
  Picture(e, banner.transform(), "VideoIcon", {0, 0.5f}, {40, 0}, {40, 40}, ShopArt::Icon("Video"));
  TextKey(e, banner.transform(), "Caption", "Duel_Bonus", 30, TextAlignment::Center, Color::White(), {0, 0}, {1, 1},
          {60, 0}, {-10, 0})
      .SetBold(true);
  option.RVBanner = &banner;
  // The mark is parented to the button itself instead of the face, so it spans the whole card and
  // is switched on and off independently of the face's contents.
  engine::GameObject& mark = Stretch(e, "SelectedImage", go.transform());
  Fill(mark, Rgb(20, 40, 90, 170), false);
  TextKey(e, mark.transform(), "Caption", "Duel_RivalPick", 38, TextAlignment::Center, Rgb(170, 210, 255), {0, 0.4f},
          {1, 0.6f})
      .SetBold(true);
  option.SelectedImage = &mark;
  mark.SetActive(false);
  go.SetActive(false);
  return option;
}

void BuildPicker(engine::Engine& e, engine::Transform& screens, DuelModeManager& m, DuelGameHud& hud) {
  engine::GameObject& holder = Stretch(e, "UpgradeSelection", screens);
  auto& area = holder.AddComponent<UpgradeSelectionArea>();
  area.manager = &m;
  // Cards are 260 wide, so a step of 290 leaves a gap of 30. Three in a row take 2 times 290 plus
  // 260, or 840 units, which fits the 900 wide Visuals node.
  area.slotSpacing = 290.0f;
  // Up at the opening: the first card starts the match.
  engine::GameObject& visuals = Node(e, "Visuals", holder.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                     {0, UpgradeSelectionArea::kShownY}, {900, 330});
  area.Visuals = visuals.GetComponent<engine::RectTransform>();
  // All five cards are created at the same centre position and hidden. Options holds the three
  // ordinary ones and RVOptions the two bonus ones.
  for (int i = 1; i <= 3; ++i) area.Options.emplace_back(&Card(e, visuals.transform(), "DuelCard" + std::to_string(i), area));
  for (int i = 1; i <= 2; ++i)
    area.RVOptions.emplace_back(&Card(e, visuals.transform(), "DuelBanner" + std::to_string(i), area));
  engine::GameObject& start = Node(e, "StartTitle", visuals.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0},
                                   {820, 64});
  Panel(start, 820, 64, Rgb(94, 190, 70), Rgb(50, 120, 40));
  TextKey(e, start.transform(), "Caption", "Duel_PickToStart", 36, TextAlignment::Center, Color::White()).SetBold(true);
  area.StartParents.emplace_back(&start);
  // The reminder occupies the same place above the cards as the start title, so the two should not
  // be shown together. Only the title is left on at the start.
  engine::GameObject& reminder = Node(e, "UpgradeReminder", visuals.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0},
                                      {0, 0}, {700, 64});
  Panel(reminder, 700, 64, Rgb(255, 170, 40), Rgb(200, 100, 16));
  TextKey(e, reminder.transform(), "Caption", "Duel_PickOne", 38, TextAlignment::Center, Color::White()).SetBold(true);
  reminder.SetActive(false);
  area.UpgradeReminder = &reminder;
  // The timer hangs from the holder, not from Visuals, so moving or hiding the cards leaves it in
  // place.
  engine::GameObject& timer = Node(e, "CardTimer", holder.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24},
                                   {420, 64});
  Panel(timer, 420, 64);
  TextKey(e, timer.transform(), "Caption", "Duel_NextCards", 30, TextAlignment::Left, Color::White(), {0, 0}, {1, 1},
          {20, 0}, {-110, 0});
  area.timerText = &Text(e, timer.transform(), "Time", "10s", 40, TextAlignment::Right, kGold, {0, 0}, {1, 1},
                         {0, 0}, {-20, 0});
  area.timerText->SetBold(true);
  area.TimerParent = &timer;
  timer.SetActive(false);
  hud.picker = &area;
}

void BuildNames(engine::Engine& e, engine::Transform& screens, DuelModeManager& m, DuelGameHud& hud) {
  // The panel starts 160 units below the top, clear of the scoreboard, whose side boxes begin at
  // 20 and end at 140.
  engine::GameObject& panel = Node(e, "NamesPanel", screens, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {1160, 150});
  Panel(panel, 1160, 150);
  auto& names = panel.AddComponent<DuelPlayerNames>();
  names.manager = &m;
  TextKey(e, panel.transform(), "YouCaption", "Duel_YourName", 28, TextAlignment::Left, Rgb(255, 214, 140), {0, 1},
          {0, 1}, {30, -44}, {460, -8});
  engine::GameObject& fieldGo = Node(e, "PlayerNameField", panel.transform(), {0, 0}, {0, 0}, {0, 0}, {30, 22},
                                     {440, 76});
  Fill(fieldGo, Rgb(250, 248, 240));
  auto& field = fieldGo.AddComponent<engine::InputField>();
  // The field displays its text through this child label, so the label has to be assigned for
  // typed characters to be seen.
  field.textComponent = &Text(e, fieldGo.transform(), "Text", "", 40, TextAlignment::Left, Rgb(30, 30, 40), {0, 0},
                              {1, 1}, {16, 0}, {-16, 0});
  names.PlayerInputField = &field;
  Text(e, panel.transform(), "Versus", "VS", 70, TextAlignment::Center, kGold, {0.5f, 0}, {0.5f, 1}, {-70, 0}, {70, 0})
      .SetBold(true);
  names.OpponentFlag = &Picture(e, panel.transform(), "OpponentFlag", {1, 0.5f}, {-80, 0}, {120, 80});
  // The right inset of 160 clears the flag, which is centred 80 from the edge and 120 wide and so
  // reaches 140.
  names.OpponentName = &Text(e, panel.transform(), "OpponentName", "", 44, TextAlignment::Right, Rgb(170, 210, 255),
                             {0.5f, 0}, {1, 1}, {90, 0}, {-160, 0});
  names.OpponentName->SetBold(true);
  hud.names = &names;
}

void BuildSearch(engine::Engine& e, engine::Transform& panels, DuelModeManager& m, DuelGameHud& hud) {
  engine::GameObject& screen = Stretch(e, "OpponentSearch", panels);
  Fill(screen, Rgb(12, 18, 40, 235));
  auto& search = screen.AddComponent<DuelModeFindPlayer>();
  search.manager = &m;
  // Copies the pointer that BuildNames stored, so that builder must have run first; otherwise the
  // search would hold null.
  search.names = hud.names;
  // The title and the name use fractions of the screen height as anchors, so their bands scale
  // with the screen while the flag between them keeps its size around the centre.
  TextKey(e, screen.transform(), "Title", "Duel_Searching", 64, TextAlignment::Center, Color::White(), {0, 0.62f},
          {1, 0.75f})
      .SetBold(true);
  search.OpponentFlag = &Picture(e, screen.transform(), "Flag", {0.5f, 0.5f}, {0, 20}, {240, 160});
  search.OpponentName = &Text(e, screen.transform(), "Name", "", 60, TextAlignment::Center, kGold, {0, 0.28f},
                              {1, 0.38f});
  search.OpponentName->SetBold(true);
  hud.search = &search;
}

// The wheel: five zones under a needle that swings between +-220.
GamifiedRVView& BuildWheel(engine::Engine& e, engine::Transform& card, DuelCompleteUI& ui) {
  engine::GameObject& go = Node(e, "MultiplierWheel", card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {1000, 300});
  auto& wheel = go.AddComponent<GamifiedRVView>();
  engine::GameObject& strip = Node(e, "Scale", go.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {520, 70});
  struct Zone { float from, to; const char* text; Color c; };
  // These zones are only drawn: neither the edges nor the captions are passed to the wheel
  // component. Any change here must be matched by the rule GamifiedRVView uses to turn a needle
  // position into a multiplier. The outer zones run to 260 but the needle stops at 220, so only 60
  // of their 100 units can be hit.
  const Zone zones[] = {{-260, -160, "x1", Rgb(120, 128, 150)}, {-160, -60, "x2", Rgb(94, 190, 70)},
                        {-60, 60, "x5", Rgb(255, 170, 40)},     {60, 160, "x2", Rgb(94, 190, 70)},
                        {160, 260, "x1", Rgb(120, 128, 150)}};
  for (const Zone& z : zones) {
    // Each cell is centred between its edges and made 4 units narrower to leave a gap. The zone
    // from -160 to -60 gets centre -110 and width 96; a height of 0 means it fills the strip,
    // since its anchors span the full height.
    engine::GameObject& cell = Node(e, std::string("Zone") + z.text, strip.transform(), {0.5f, 0}, {0.5f, 1},
                                    {0.5f, 0.5f}, {(z.from + z.to) / 2.0f, 0}, {z.to - z.from - 4.0f, 0});
    Fill(cell, z.c, false);
    Text(e, cell.transform(), "Caption", z.text, 40, TextAlignment::Center, Color::White()).SetBold(true);
  }
  // The needle starts at the far left of its swing. At 100 tall on a 70 tall strip, it sticks out
  // 15 units above and below.
  engine::GameObject& needle = Node(e, "Cursor", strip.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-GamifiedRVView::kTravel, 0}, {14, 100});
  Fill(needle, Color::White(), false);
  wheel.Cursor = needle.GetComponent<engine::RectTransform>();
  // The click handlers hold this Ref and test it before use, so a click does nothing once the
  // wheel no longer exists.
  engine::Ref<GamifiedRVView> ref(&wheel);
  auto& claim = MenuButton(e, go.transform(), "WheelClaimButton", "", {-180, 40}, {420, 120}, Rgb(94, 190, 70),
                           Rgb(50, 120, 40), {0.5f, 0});
  claim.ShowActiveIcon();
  engine::Transform& face = *claim.gameObject().transform().children().front();
  Picture(e, face, "VideoIcon", {0, 0.5f}, {52, 0}, {56, 56}, ShopArt::Icon("Video"));
  // The amount label sits on the wheel's button but belongs to the result UI, which is why the
  // builder takes ui as well. The button's own caption is left empty to make room for it.
  ui.MultipliedCash = &Text(e, face, "Amount", "+0$", 52, TextAlignment::Center, Color::White(), {0, 0}, {1, 1},
                            {90, 0}, {-10, 0});
  ui.MultipliedCash->SetBold(true);
  claim.btn->onClick.AddListener([ref] {
    if (ref) ref->OnRvClick();
  });
  RewardedOffer::Lock(*claim.btn);
  auto& no = MenuButton(e, go.transform(), "WheelNoThanksButton", "Generic_NoThanks", {250, 40}, {340, 120},
                        Rgb(70, 78, 100), Rgb(40, 46, 64), {0.5f, 0});
  no.btn->onClick.AddListener([ref] {
    if (ref) ref->OnNoThanks();
  });
  // The wheel starts hidden and is returned so that the caller can store it and show it when
  // needed.
  go.SetActive(false);
  return wheel;
}

void BuildResult(engine::Engine& e, engine::Transform& panels, DuelModeManager& m, DuelGameHud& hud) {
  engine::GameObject& screen = Stretch(e, "DuelComplete", panels);
  Fill(screen, Rgb(10, 14, 30, 150));
  // The screen object is not switched off here, unlike the leaderboard. Its CanvasGroup goes to
  // the result UI, which can then control the screen as a whole.
  auto& group = screen.AddComponent<engine::CanvasGroup>();
  engine::GameObject& card = Node(e, "Card", screen.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10},
                                  {1240, 900});
  Panel(card, 1240, 900);
  auto& ui = screen.AddComponent<DuelCompleteUI>();
  ui.group = &group;
  ui.manager = &m;
  ui.TitleText = &Text(e, card.transform(), "Title", "", 90, TextAlignment::Center, kGold, {0, 1}, {1, 1}, {0, -130},
                       {0, -20});
  ui.TitleText->SetBold(true);
  // The pivot is the ribbon's centre and the anchor is the card's top edge, so it straddles that
  // edge with 32 units above and 32 below.
  engine::GameObject& win = Node(e, "WinningObject", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0},
                                 {420, 64});
  Panel(win, 420, 64, Rgb(255, 214, 64), Rgb(220, 150, 20));
  TextKey(e, win.transform(), "Caption", "Duel_Winner", 38, TextAlignment::Center, Rgb(80, 40, 0)).SetBold(true);
  ui.WinningObject = &win;
  ui.PlayerName = &Text(e, card.transform(), "PlayerName", "", 44, TextAlignment::Left, Color::White(), {0, 1}, {0.5f, 1},
                        {120, -210}, {0, -150});
  ui.PlayerName->SetBold(true);
  ui.OpponentFlag = &Picture(e, card.transform(), "OpponentFlag", {1, 1}, {-160, -180}, {84, 56});
  ui.OpponentName = &Text(e, card.transform(), "OpponentName", "", 44, TextAlignment::Right, Rgb(170, 210, 255),
                          {0.5f, 1}, {1, 1}, {0, -210}, {-220, -150});
  ui.OpponentName->SetBold(true);
  // As on the scoreboard, both bars cover the same track from opposite ends. The separator begins
  // in the middle and is 96 tall against 72, so it overlaps the track by 12 units at each side;
  // the UI gets both rects so it can place one relative to the other.
  engine::GameObject& bars = Node(e, "BarParent", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -260},
                                  {1000, 72});
  Fill(bars, Rgb(12, 16, 30, 230), false);
  ui.BarParent = bars.GetComponent<engine::RectTransform>();
  ui.PlayerBar = &Bar(e, bars.transform(), "PlayerBar", kPlayer, 0);
  ui.OpponentBar = &Bar(e, bars.transform(), "OpponentBar", kRival, 1);
  engine::GameObject& sep = Node(e, "BarSeparator", bars.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {12, 96});
  Fill(sep, Color::White(), false);
  ui.BarSeparator = sep.GetComponent<engine::RectTransform>();
  ui.PlayerCash = &Text(e, card.transform(), "PlayerCash", "0$", 46, TextAlignment::Left, kGold, {0, 1}, {0.5f, 1},
                        {120, -370}, {0, -306});
  ui.PlayerCash->SetBold(true);
  ui.OpponentCash = &Text(e, card.transform(), "OpponentCash", "0$", 46, TextAlignment::Right, Rgb(170, 210, 255),
                          {0.5f, 1}, {1, 1}, {0, -370}, {-120, -306});
  ui.OpponentCash->SetBold(true);
  ui.MainCash = &Text(e, card.transform(), "MainCash", "0$", 110, TextAlignment::Center, kGold, {0, 1}, {1, 1},
                      {0, -490}, {0, -370});
  ui.MainCash->SetBold(true);
  ui.RVView = &BuildWheel(e, card.transform(), ui);
  auto& back = MenuButton(e, card.transform(), "DuelReturnToMain", "Duel_MainGame", {0, 24}, {300, 84},
                          Rgb(70, 78, 100), Rgb(40, 46, 64), {0.5f, 0});
  // No click handler is attached to this button or to the next fight button here; the result UI
  // receives both, and both start hidden.
  ui.ReturnToMain = back.btn;
  auto& next = MenuButton(e, card.transform(), "NextFightButton", "Duel_NextFight", {170, 24}, {300, 84},
                          Rgb(255, 140, 26), Rgb(190, 86, 8), {0.5f, 0});
  ui.NextFightButton = next.btn;
  next.gameObject().SetActive(false);
  back.gameObject().SetActive(false);

  // Confetti between the camera and the wall, seen through the shade.
  engine::GameObject& fxGo = e.CreateGameObject("DuelRewardFX");
  fxGo.transform().SetPosition({kDuelWallX, 4.0f, -6.0f});
  auto& fx = fxGo.AddComponent<engine::ParticleSystem>();
  // A single show, not a loop. With a steady rate of 0, only the bursts emit: 90 pieces at once
  // and 60 more after 0.4 seconds. The longest lifetime is 2.2 seconds, so the last piece can live
  // until 2.6, past the 2 second duration.
  fx.looping = false;
  fx.duration = 2.0f;
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 90}, {0.4f, 60}};
  fx.shape = engine::ParticleShape::Hemisphere;
  fx.radius = 3.0f;
  fx.startLifetime = {1.2f, 2.2f};
  fx.startSpeed = {3.0f, 6.0f};
  fx.startSize = {0.18f, 0.36f};
  fx.startColorA = Rgb(255, 214, 64);
  fx.startColorB = Rgb(120, 230, 90);
  // The zero alpha makes the pieces fade out over their life instead of vanishing suddenly.
  fx.endColor = Rgb(255, 120, 200, 0);
  fx.gravityModifier = 0.4f;
  fx.drag = 0.6f;
  fxGo.SetActive(false);
  ui.RewardFX = &fx;
  hud.result = &ui;
}

void BuildLeaderboard(engine::Engine& e, engine::Transform& popups, DuelGameHud& hud) {
  engine::GameObject& screen = Stretch(e, "DuelLeaderboard", popups);
  Fill(screen, kShade);
  engine::GameObject& card = Node(e, "Card", screen.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {960, 900});
  Panel(card, 960, 900);
  auto& board = screen.AddComponent<DuelLeaderboard>();
  // The table takes its flags from the same source that the manager is given at the end of
  // BuildDuelGameHud, so both draw on one set.
  board.flags = DuelFlags::Flags();
  TextKey(e, card.transform(), "Title", "Duel_Leaderboard", 64, TextAlignment::Center, kGold, {0, 1}, {1, 1},
          {0, -110}, {0, -20})
      .SetBold(true);
  for (int r = 0; r < 7; ++r) {
    // Rows step by 86 and are 78 tall, leaving 8 units between them. The seventh starts at -130
    // minus 516, or -646, and ends at -724, still above the Continue button near the card's
    // bottom. An eighth would run into it.
    engine::GameObject& row = Node(e, "Row" + std::to_string(r + 1), card.transform(), {0.5f, 1}, {0.5f, 1},
                                   {0.5f, 1}, {0, -130.0f - 86.0f * static_cast<float>(r)}, {860, 78});
    DuelLeaderboard::Row entry;
    entry.back = &Fill(row, Rgb(40, 50, 86, 230), false);
    entry.rank = &Text(e, row.transform(), "Rank", "", 38, TextAlignment::Center, Color::White(), {0, 0}, {0, 1},
                       {0, 0}, {90, 0});
    entry.rank->SetBold(true);
    entry.flag = &Picture(e, row.transform(), "Flag", {0, 0.5f}, {140, 0}, {72, 48});
    entry.name = &Text(e, row.transform(), "Name", "", 36, TextAlignment::Left, Color::White(), {0, 0}, {1, 1},
                       {200, 0}, {-220, 0});
    entry.score = &Text(e, row.transform(), "Score", "", 38, TextAlignment::Right, kGold, {1, 0}, {1, 1}, {-220, 0},
                        {-20, 0});
    entry.score->SetBold(true);
    board.rows.push_back(entry);
  }
  auto& cont = MenuButton(e, card.transform(), "LeaderboardContinue", "Generic_Continue", {0, 60}, {420, 100},
                          Rgb(255, 140, 26), Rgb(190, 86, 8), {0.5f, 0});
  cont.ShowActiveIcon();
  board.closeButton = cont.btn;
  // Hidden only after everything is built; the pointer kept in the hud stays usable while the
  // screen is inactive.
  screen.SetActive(false);
  hud.leaderboard = &board;
}

}  // namespace

// The returned hud is a plain set of references to objects that live in the engine's scene, so it
// must not be used after that scene is gone.
DuelGameHud BuildDuelGameHud(engine::Engine& e, DuelModeManager& m) {
  DuelGameHud hud;
  engine::GameObject& canvas = SceneKit::Canvas(e, "DuelCanvas");
  hud.canvas = &canvas;
  // All three layers hang below this node, so the scale component on it affects every part of the
  // duel screen at once.
  engine::GameObject& safe = Stretch(e, "SafeArea", canvas.transform());
  safe.AddComponent<ResolutionUiWindowScaleChanger>();
  engine::Transform& root = safe.transform();
  engine::Transform& screens = Stretch(e, "Screens", root).transform();
  engine::Transform& panels = Stretch(e, "Panels", root).transform();
  engine::Transform& popups = Stretch(e, "Popups", root).transform();

  BuildScoreboard(e, screens, m, hud);
  // The joystick is the only thing under this node, so toggling hud.game shows or hides the
  // movement control without touching the scoreboard or the cards.
  engine::GameObject& game = Stretch(e, "Game", screens);
  hud.game = &game;
  hud.joystick = &BuildJoystick(e, game.transform(), hud.joy);
  game.SetActive(false);
  // Leaving mid-match forfeits it: nothing is paid.
  auto& leave = MenuButton(e, screens, "DuelBackButton", "Duel_Leave", {24, -160}, {260, 80}, Rgb(70, 78, 100),
                           Rgb(40, 46, 64), {0, 1});
  // The handler captures the engine by reference, so the engine must outlive the button. It only
  // loads the other scene and does not tell the manager.
  leave.btn->onClick.AddListener([&e] { e.LoadScene(SceneNames::GamePlay); });
  BuildNames(e, screens, m, hud);
  BuildPicker(e, screens, m, hud);
  BuildSearch(e, panels, m, hud);
  BuildResult(e, panels, m, hud);
  BuildLeaderboard(e, popups, hud);

  // This has to follow the builders, because the hud's fields are filled by them. A new part that
  // the manager needs must be built above and assigned here.
  m.UpgradesContainer = hud.picker;
  m.PlayerNames = hud.names;
  m.DuelCompleteUI = hud.result;
  m._leaderboard = hud.leaderboard;
  m._flags = DuelFlags::Flags();
  return hud;
}

}  // namespace cubedig

/*
 * Lays out the garage's screen: arrows to change car, four spec bars, a row of colour swatches per
 * car, and the Paint, Done, Buy and Next buttons. Clicks go to the menu controller or to the
 * garage, whose work needs the widgets made here, so the builder stores pointers to them in both
 * as it goes. Everything that changes with the chosen car or colour starts hidden or empty and is
 * left for the garage to show and fill.
 */
#include <string>

#include "cars/CarCatalog.h"
#include "cars/CarPaints.h"
#include "menu/MainMenuController.h"
#include "menu/VehicleGarage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/menu_scene/MenuPanel.h"
#include "scenes/menu_scene/MenuUi.h"

namespace menu_scene {
namespace {

using uibuild::Place;

constexpr glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};
constexpr glm::vec4 kTrack{0.2f, 0.23f, 0.3f, 0.9f};
constexpr glm::vec4 kLight{0.85f, 0.87f, 0.92f, 1.f};

// A labelled bar over its track, filled by the garage.
ui::Image& specBar(engine::SceneObject& bars, const std::string& name, const char* label, int row) {
  // Rows are 52 apart: row 0 sits at 30 and row 3 at 186, which keeps all four inside the 220 high
  // group.
  const float y = 30.f + row * 52.f;
  uibuild::text(bars, name + "Label", label, 28.f, Place::at({0.f, 0.f}, {170.f, 40.f}, {85.f, y}),
                ui::HorizontalAlign::Left);
  uibuild::image(bars, name + "Track", Place::at({0.f, 0.f}, {230.f, 22.f}, {300.f, y}), kTrack, 11.f);
  // Has the same place and size as its track, so whatever part is not filled shows the track
  // behind it. It starts empty until a value is set through the returned reference.
  ui::Image& bar = uibuild::image(bars, name, Place::at({0.f, 0.f}, {230.f, 22.f}, {300.f, y}), kGold, 11.f);
  bar.setFillMethod(ui::FillMethod::Horizontal);
  bar.setFillAmount(0.f);
  bar.setRaycastTarget(false);
  return bar;
}

// One car's colour buttons, Colour0 to Colour4 as children 0 to 4, each with
// its lock as child 1 (colour 0 is never locked), and the car's name after them.
engine::SceneObject& inspector(engine::SceneObject& panel, int car, VehicleGarage& garage) {
  // Every car's entry takes the same place on the panel, so no more than one should be active at a
  // time.
  engine::SceneObject& entry =
      uibuild::group(panel, "Inspector" + std::to_string(car), Place::at({0.5f, 1.f}, {620.f, 170.f}, {0.f, -95.f}));
  const cars::CarPaints::Palette& palette = cars::CarPaints::palette(car);
  for (int colour = 0; colour < cars::CarPaints::kColours; ++colour) {
    // The offset centres the row on colour 2: the five swatches sit at -208, -104, 0, 104 and 208,
    // with 20 between neighbours. Another number of colours needs another middle.
    const Place slot = Place::at({0.5f, 1.f}, {84.f, 84.f}, {(colour - 2) * 104.f, -50.f});
    ui::Button& swatch = uibuild::button(
        entry, "Colour" + std::to_string(colour), "", slot,
        ui::BoundAction("VehicleGarage.selectColorOfMaterial", colour,
                        [&garage](int number) { garage.selectColorOfMaterial(number); }),
        palette[colour]);
    // The lock lies over a corner of the swatch and ignores the pointer, so a click there still
    // selects the colour. Its price is plain text, repeated on the Buy button; change the two
    // together.
    ui::Image& lock = uibuild::image(swatch.object(), "Lock", Place::at({1.f, 0.f}, {34.f, 34.f}, {-10.f, 10.f}),
                                     glm::vec4(0.1f, 0.1f, 0.12f, 0.9f), 17.f);
    lock.setRaycastTarget(false);
    uibuild::text(lock.object(), "Price", "100", 14.f, Place::fill(), ui::HorizontalAlign::Centre, kGold);
    // Hidden rather than left out, so that colour 0 has the same children as the others and its
    // lock can be reached by the same index.
    if (colour == 0) lock.object().setActive(false);
  }
  uibuild::text(entry, "CarName", cars::CarCatalog::playerCars()[car].name, 44.f,
                Place::at({0.5f, 0.f}, {600.f, 60.f}, {0.f, 10.f}));
  entry.setActive(false);
  return entry;
}

// The button has no label; a triangle that ignores the pointer is its face, so the whole square
// takes the click.
ui::Button& arrowButton(engine::SceneObject& panel, const char* name, ui::icons::Direction direction, float x,
                        ui::BoundAction click) {
  ui::Button& button = uibuild::button(panel, name, "", Place::at({0.5f, 1.f}, {90.f, 90.f}, {x, -170.f}),
                                       std::move(click), kLight);
  ui::Image& icon = uibuild::image(button.object(), "Icon", Place::at({0.5f, 0.5f}, {50.f, 50.f}),
                                   uibuild::colours::kButtonText);
  icon.setShape(ui::icons::triangle(direction));
  icon.setRaycastTarget(false);
  return button;
}

}  // namespace

// The garage and the menu must outlive the panel, as its buttons call them by reference, and they
// in turn hold bare pointers to objects of the panel. Call it once per garage: a second call would
// append another set of inspectors.
void buildGaragePanel(engine::Scene& scene, MainMenuController& menu, VehicleGarage& garage) {
  engine::SceneObject& garagePanel = panel(scene, "VehicleSelectionPanel", "Garage", menu);
  garage.vehiclePanel = &garagePanel;
  backButton(garagePanel, menu);

  // Either side of the car's name.
  arrowButton(garagePanel, "PrevCar", ui::icons::Direction::Left, -340.f, call(menu, "PrevVeh", &MainMenuController::PrevVeh));
  arrowButton(garagePanel, "NextCar", ui::icons::Direction::Right, 340.f,
              call(menu, "NextVeh", &MainMenuController::NextVeh));

  engine::SceneObject& bars = uibuild::group(garagePanel, "Bars", Place::at({0.f, 0.f}, {440.f, 220.f}, {240.f, 220.f}));
  uibuild::image(bars, "Plate", Place::fill(), uibuild::colours::kPanel, 20.f).setRaycastTarget(false);
  garage.powerBarImg = &specBar(bars, "PowerBar", "Power", 0);
  garage.suspensionBarImg = &specBar(bars, "SuspensionBar", "Suspension", 1);
  garage.gripBarImg = &specBar(bars, "GripBar", "Grip", 2);
  garage.torqueBarImg = &specBar(bars, "TorqueBar", "Torque", 3);

  // Pushed in car order, so an inspector's index is its car's number, as in the garage's lists of
  // materials, colours and specs.
  for (int car = 0; car < cars::CarPaints::kCars; ++car) garage.carInspectors.push_back(&inspector(garagePanel, car, garage));

  // The bound number stands for the flag cameraPosChange takes: Paint passes 0, which becomes
  // false, and Done below passes 1, which becomes true.
  uibuild::button(garagePanel, "PaintButton", "Paint", Place::at({1.f, 0.f}, {170.f, 64.f}, {-120.f, 150.f}),
                  ui::BoundAction("VehicleGarage.cameraPosChange", 0,
                                  [&garage](int main) { garage.cameraPosChange(main != 0); }),
                  kLight);
  ui::Button& select = uibuild::button(
      garagePanel, "SelectColor", "Done", Place::at({1.f, 0.f}, {170.f, 64.f}, {-120.f, 225.f}),
      ui::BoundAction("VehicleGarage.cameraPosChange", 1, [&garage](int main) { garage.cameraPosChange(main != 0); }),
      kLight);
  // Overlaps Done in the same corner, so the two must not show together; Done is the one visible
  // at first.
  ui::Button& buy = uibuild::button(garagePanel, "BuyColor", "Buy for 100",
                                    Place::at({1.f, 0.f}, {220.f, 64.f}, {-145.f, 225.f}),
                                    ui::BoundAction("VehicleGarage.buyColorFunction", [&garage] { garage.buyColorFunction(); }));
  buy.object().setActive(false);
  garage.selectColorBtn = &select.object();
  garage.buyColorBtn = &buy.object();
  // The menu gets Done as well as the garage, so either of them can switch it.
  menu.selectColorBtn = &select.object();

  ui::Button& next = uibuild::button(garagePanel, "Next", "Next", Place::at({1.f, 1.f}, {220.f, 84.f}, {-150.f, -70.f}),
                                     call(menu, "LevelSelection", &MainMenuController::LevelSelection));
  menu.Next = &next.object();
  menu.garageRotation = &garage;
}

}  // namespace menu_scene

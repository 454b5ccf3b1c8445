/*
 * Ties C++ component classes to the text names under which scene files ask for them. A single pass
 * over the registry adds the types one by one. Each name here is spelled exactly like its class,
 * odd spellings included.
 */
#include "level/register_types.hpp"

#include "level/animator_scripts.hpp"
#include "level/award_trigger.hpp"
#include "level/drop.hpp"
#include "level/fail_reason.hpp"
#include "level/failure.hpp"
#include "level/finish.hpp"
#include "level/hazards.hpp"
#include "level/level_helpers.hpp"
#include "level/level_timer.hpp"
#include "level/levelndscript.hpp"
#include "level/loading_bay.hpp"
#include "level/managelevel.hpp"
#include "level/parking_guide.hpp"
#include "level/passenger_walkers.hpp"
#include "level/pickup.hpp"
#include "level/roadside_cargo.hpp"
#include "level/target_arrow.hpp"
#include "level/traffic.hpp"

namespace level {

// The string is the name that scenes use, not the C++ identifier: a class may be renamed in code,
// but its string has to stay as it is for as long as scenes name it.
void register_types(platform::TypeRegistry& registry) {
    registry.add<levelndscript>("levelndscript");
    registry.add<managelevel>("managelevel");
    registry.add<managelevel1>("managelevel1");
    registry.add<managelevel2>("managelevel2");
    registry.add<managelevel3>("managelevel3");
    registry.add<managelevel4>("managelevel4");
    registry.add<managelevel5>("managelevel5");
    registry.add<Finish>("Finish");
    registry.add<Finish1>("Finish1");
    registry.add<Finish2>("Finish2");
    registry.add<Finish3>("Finish3");
    registry.add<Finish4>("Finish4");
    registry.add<Finish5>("Finish5");
    registry.add<Failed>("Failed");
    registry.add<EnemyCar>("EnemyCar");
    registry.add<gameover>("gameover");
    registry.add<FailReason>("FailReason");
    // Its start() looks for a LevelSetup on the same object, a type that this function does not
    // add.
    registry.add<TargetArrow>("TargetArrow");
    registry.add<ParkingGuide>("ParkingGuide");
    registry.add<Timer>("Timer");
    registry.add<Coundowntimer>("Coundowntimer");
    registry.add<enemycount>("enemycount");
    registry.add<drop>("drop");
    registry.add<AwardTrigger>("AwardTrigger");
    registry.add<AwardTrigger1>("AwardTrigger1");
    registry.add<BarrierCam>("BarrierCam");
    registry.add<hidemap>("hidemap");
    registry.add<DelayStart>("DelayStart");
    registry.add<disableload>("disableload");
    registry.add<disablepath>("disablepath");
    registry.add<pickup>("pickup");
    registry.add<passangerwalk>("passangerwalk");
    registry.add<dropwalk>("dropwalk");
    registry.add<PathPassenger>("PathPassenger");
    registry.add<loadbox>("loadbox");
    registry.add<boxload>("boxload");
    registry.add<manageload>("manageload");
    registry.add<Package>("Package");
    registry.add<fire>("fire");
    registry.add<loadbarrel>("loadbarrel");
    registry.add<detachload>("detachload");
    registry.add<childcount>("childcount");
    registry.add<AnimatorScri>("AnimatorScri");
    registry.add<playanimation>("playanimation");
    registry.add<TrafficController>("TrafficController");
    registry.add<playhorn>("playhorn");
    // Works with its two neighbours: it sounds the playhorn on the object named "horn", and
    // rotatetyre asks it whether the car is driving.
    registry.add<avoidtrafic>("avoidtrafic");
    registry.add<rotatetyre>("rotatetyre");
    // Its path field refers to a PathPassenger, so a scene using this walker needs that type
    // registered too.
    registry.add<AgentTraffic>("AgentTraffic");
    // Unlike the other traffic types it has no describe(), so it offers no fields here and finds
    // its animator and body itself in start().
    registry.add<PedestrianController>("PedestrianController");
    registry.add<barrierUpDown>("barrierUpDown");
    registry.add<openbarrier>("openbarrier");
    registry.add<blast>("blast");
}

}  // namespace level

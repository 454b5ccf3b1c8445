#include "level/finish.hpp"

#include "level/level_end.hpp"
#include "level/level_timer.hpp"
#include "platform/store/key_value_store.hpp"
#include "progress/hub_members.hpp"

namespace level {

using progress::sceneManager1;
using progress::sceneManager2;
using progress::sceneManager3;
using progress::sceneManager4;
using progress::sceneManager5;

// current level, key family, last level that opens the next
const FinishRow Finish::kRow{&sceneManager1::levels, &progress::kCityParkingLevels, 35};
const FinishRow Finish1::kRow{&sceneManager2::levelss, &progress::kOffroadParkingLevels, 10};
const FinishRow Finish2::kRow{&sceneManager1::levels, &progress::kCityParkingLevels, 10};
const FinishRow Finish3::kRow{&sceneManager3::leveled, &progress::kMultiplayerParkingLevels, 10};
const FinishRow Finish4::kRow{&sceneManager4::leveled, &progress::kNightParkingLevels, 35};
const FinishRow Finish5::kRow{&sceneManager5::levels, &progress::kParkingChallengeLevels, 14};

void FinishTrigger::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag == "Finish_Point") arrive();
}

void FinishTrigger::store_unlock() {
    const int n = *row_.current_level;
    if (n >= 1 && n <= row_.last_unlocking_level) progress::open_level(world().store(), *row_.family, n + 1);
}

void FinishTrigger::arrive() {
    show(LevelComplete);
    store_unlock();
    silence(world(), true);
}

void Finish4::arrive() {
    if (Timer* timer = Timer::Instance.get()) timer->timerIsRunning = false;
    show(Particale);
    invoke_after(5.0f, [this] { Wait(); });
    store_unlock();
    silence(world(), false);
}

void Finish4::Wait() {
    show(LevelComplete);
}

}  // namespace level

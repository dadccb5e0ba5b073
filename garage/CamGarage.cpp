/*
 * Runs the garage: a carousel of car slots, the lock and price of the shown car, and the camera's
 * views for tyres, smoke, shop and paint. Nearly every change ends in updateCarInfo, which works
 * out the lock again, sets the buttons and, for an available car, saves it as the chosen one.
 * Update advances pointer, swap, countdown, drag and smoke; LateUpdate then moves the camera with
 * the drag state of the same frame. Slots count from 0, while saved car numbers and model names
 * count from 1.
 */
#include "garage/CamGarage.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Cubemap.h"
#include "garage/CarInfo.h"
#include "garage/GarageMessage.h"
#include "garage/GarageTexts.h"
#include "garage/GarageTrace.h"
#include "garage/PaintMenu.h"
#include "garage/RandomCar.h"
#include "garage/UnlockClock.h"
#include "services/Constant.h"
#include "services/FreeGetReward.h"
#include "services/RewardedOffer.h"
#include "vehicle/PaintFile.h"

namespace {

void Play(engine::AudioSource* source) {
    if (source) source->Play();
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetBar(engine::Image* bar, float value100) {
    // A rating of 45 fills 0.45 of the bar.
    if (bar) bar->SetFillAmount(value100 / 100.0f);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

}  // namespace

void CamGarage::Report(int state) {
    if (Constant* channel = Constant::instance.get()) channel->changeState(state);
}

// Returns whether the object exists, not whether it is shown.
bool CamGarage::SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
    return object != nullptr;
}

// ---- start ---------------------------------------------------------------------------------

void CamGarage::Awake() {
    if (Instance && Instance.get() != this) {
        // A second garage destroys itself before it touches the shared state that the first one
        // set up.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Report(4);
    SetShown(FPS.get(), Config::DEBUG);
    SetShown(CanvasCAR.get(), true);
    for (auto* canvas : {CanvasTIRE.get(), CanvasSMOKE.get(), CanvasBUY.get(), CanvasADS.get()})
        SetShown(canvas, false);
    ActiveSmokeColor(false);
    // Set before Start, because every lock is worked out from the time passed since this moment.
    TimeFirstLaunch = UnlockClock::FirstVisit();
    orbit = GarageOrbit{};
    SetShown(gameobjectLockTime.get(), false);
    if (PaintMenu* painter = myPainter.get()) painter->EndPaint();
    // The callback looks the garage up again when it runs instead of capturing `this`, so it does
    // nothing once the garage is gone.
    RewardedOffer::SetOnGranted([] {
        if (CamGarage* garage = Instance.get()) garage->RefreshCoinUI();
    });
}

void CamGarage::OnDestroy() {
    // A duplicate that destroyed itself must not clear the real garage's instance and callback.
    if (Instance.get() != this) return;
    Instance = {};
    RewardedOffer::SetOnGranted({});
}

void CamGarage::Start() {
    SetShown(FreeclickUnlockCarpanel.get(), false);
    if (!Config::muteAll) engine::AudioListener::SetPause(false);
    RefreshCoinUI();
    // Saved car 1 is slot 0. A saved 0 gives -1, which the range check below turns into the first
    // car.
    currentCar = Config::CAR - 1;
    if (currentCar < 0 || currentCar >= kSlots) {
        engine::Debug::LogWarning("garage: saved car " + std::to_string(Config::CAR) +
                                  " does not exist; showing car 1");
        currentCar = 0;
    }
    if (!allCars[currentCar]) LoadSlot(currentCar);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (allPoints[slot]) allPoints[slot]->SetSprite(slot == currentCar ? pointOn : pointOff);
    }
    // Needs the car loaded above, since prices, bars and lock are all read from its CarInfo.
    updateCarInfo();
    StartCoroutine(LoadLater());
}

void CamGarage::OnEnable() {
    engine::AudioSource* source = music.get();
    if (!source) return;
    // Resumes the music where Leave stored its position.
    source->SetTime(Config::AudioTime);
    if (!source->isPlaying() && !Config::muteMusic) source->Play();
}

engine::GameObject* CamGarage::LoadSlot(int slot) {
    engine::GameObject* car =
        engine::Resources::Instantiate("carModel/Car" + std::to_string(slot + 1), carsRoot.get());
    // The slot stays empty when the model could not be created; the rest of the code treats such a
    // slot as no car.
    allCars[slot] = car;
    return car;
}

// Only the chosen car is there for the first frame; the others follow one frame later, waiting
// out of sight.
engine::Coroutine CamGarage::LoadLater() {
    co_await engine::NextFrame{};
    LoadOtherCars();
}

void CamGarage::LoadOtherCars() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (allCars[slot]) continue;
        // Hidden at once, so that only the chosen car is seen until the carousel moves.
        if (engine::GameObject* car = LoadSlot(slot)) car->SetActive(false);
    }
}

// ---- per frame -----------------------------------------------------------------------------

void CamGarage::Update() {
    const float dt = engine::Time::deltaTime();
    // Comes first because StepDrag reads this frame's press, release and position.
    pointer_.Update();
    StepSwap(dt);
    if (CalculUnlockTime) StepCountdown(dt);
    StepDrag();
    StepSmoke(dt);
}

void CamGarage::LateUpdate() {
    StepCamera(engine::Time::deltaTime());
}

void CamGarage::StepSwap(float dt) {
    if (carStep == 0) return;
    // The counter runs from 0 to 1.5. The leaving car shrinks away between 0 and 1 and the
    // arriving one grows between 0.5 and 1.5; at 0.8 they stand at 0.2 and 0.3.
    carCountScale += dt * Speed;
    engine::GameObject* arriving = allCars[currentCar].get();
    engine::GameObject* leaving = leavingCar_ >= 0 ? allCars[leavingCar_].get() : nullptr;
    const float grow = engine::Mathf::Clamp01(carCountScale - 0.5f);
    const float shrink = engine::Mathf::Clamp01(1.0f - carCountScale);
    if (arriving) arriving->transform()->SetLocalScale(engine::Vector3::one() * grow);
    if (leaving) leaving->transform()->SetLocalScale(engine::Vector3::one() * shrink);
    // Past the end, both cars are set to exact full scale, the old one is hidden, and carStep 0
    // lets the carousel move again.
    if (carCountScale <= 1.5f) return;
    carStep = 0;
    if (arriving) arriving->transform()->SetLocalScale(engine::Vector3::one());
    if (leaving) {
        leaving->SetActive(false);
        leaving->transform()->SetLocalScale(engine::Vector3::one());
    }
    leavingCar_ = -1;
}

void CamGarage::StepCountdown(float dt) {
    tmpCountSec += dt;
    if (tmpCountSec >= 1.0f) {
        // The remainder is carried over so that the clock does not drift: 0.75 s plus a frame of
        // 0.5 s leaves 0.25 s. One frame takes off at most one second.
        tmpCountSec -= 1.0f;
        // Stops at zero: 0.4 s left becomes 0 rather than -0.6.
        TimeLeft = TimeLeft > 1.0 ? TimeLeft - 1.0 : 0.0;
    }
    SetText(txtTimeUnlock.get(), UnlockClock::Countdown(TimeLeft));
}

// ---- the carousel and the shown car --------------------------------------------------------

CarInfo* CamGarage::ShownCar() const {
    engine::GameObject* car = allCars[currentCar].get();
    return car ? car->GetComponent<CarInfo>() : nullptr;
}

CarLock CamGarage::ShownLock() const {
    const CarInfo* car = ShownCar();
    // Worked out anew on each call, so a waiting time that has since run out counts at once.
    return car ? CarLock::Of(*car, UnlockClock::Now() - TimeFirstLaunch) : CarLock{};
}

void CamGarage::NextCar() {
    MoveCarousel(1);
}

void CamGarage::PreviousCar() {
    MoveCarousel(-1);
}

// The carousel only ever stops on a loaded car: moving onto an empty slot would show none.
void CamGarage::MoveCarousel(int direction) {
    Report(6);
    Play(audioClic.get());
    // Presses during a swap click but do not move, as leavingCar_ can hold only one car.
    if (carStep != 0) return;
    const int target = currentCar + direction;
    // The ends do not wrap round.
    if (target < 0 || target >= kSlots || !allCars[target]) return;
    leavingCar_ = currentCar;
    currentCar = target;
    // StepSwap only asks whether this is non-zero; the two values tell the directions apart.
    carStep = direction > 0 ? 2 : 1;
    carCountScale = 0.0f;
    engine::GameObject* arriving = allCars[currentCar].get();
    arriving->SetActive(true);
    // Starts at nothing, so the new car is not seen at full size before the first StepSwap.
    arriving->transform()->SetLocalScale(engine::Vector3::zero());
    if (allPoints[currentCar]) allPoints[currentCar]->SetSprite(pointOn);
    if (allPoints[leavingCar_]) allPoints[leavingCar_]->SetSprite(pointOff);
    updateCarInfo();
}

void CamGarage::updateCarInfo() {
    // Clears what the previous car left behind, pending timed calls and the countdown included,
    // before anything is shown for this one.
    CancelInvoke();
    CalculUnlockTime = false;
    for (auto* object :
         {gameobjectLock.get(), gameobjectLockTime.get(), btPLAY.get(), btUNLOCK.get()})
        SetShown(object, false);
    CarInfo* car = ShownCar();
    if (!car) return;
    SetBar(progressAcc.get(), car->Acc100);
    SetBar(progressSpeed.get(), car->Speed100);
    SetBar(progressHand.get(), car->Hand100);
    SetText(txtStarU.get(), Utils::FormatSpaceNumber(car->StarToUnlock));
    const CarLock lock = CarLock::Of(*car, UnlockClock::Now() - TimeFirstLaunch);
    engine::Trace::Emit("garagecar")
        .Int("car", currentCar + 1)
        .Str("state", lock.name())
        .Int("price", car->StarToUnlock)
        .Int("waitDays", car->TimeToUnlock ? car->TimeToUnlockDay : 0)
        .Float("secondsLeft", lock.secondsLeft);
    // Showing an available car also chooses and saves it; a locked car leaves the saved choice
    // alone.
    if (lock.available()) {
        SetViewButtons(true);
        ChooseCar(currentCar + 1);
        engine::PlayerPrefs::Save();
        SetShown(btPLAY.get(), true);
    } else {
        ShowLock(lock);
    }
    // Applies to locked cars too, so that the player sees them with the chosen tyres and their own
    // paint.
    ChangeTire(Config::TIRE);
    SetMainTexture();
}

void CamGarage::ShowLock(const CarLock& lock) {
    SetViewButtons(false);
    // A car that is waiting shows only the countdown; the unlock button is for the other locked
    // state.
    if (lock.state == CarLock::State::Waiting) {
        CalculUnlockTime = true;
        TimeLeft = lock.secondsLeft;
        tmpCountSec = 0.0f;
        SetShown(gameobjectLockTime.get(), true);
        SetText(txtTimeUnlock.get(), UnlockClock::Countdown(TimeLeft));
        return;
    }
    SetShown(gameobjectLock.get(), true);
    SetShown(btUNLOCK.get(), true);
}

void CamGarage::ChooseCar(int number) {
    // Traced only on a real change, since updateCarInfo comes through here each time it runs.
    if (Config::CAR != number) GarageTrace::Select("car", number);
    Config::CAR = number;
    PrefKeys::car.Set(number);
}

// `carOnly` keeps the tyre and smoke buttons off even when `interactable` is true.
void CamGarage::SetViewButtons(bool interactable, bool carOnly) {
    SetInteractable(viewMoveCarBT.get(), interactable);
    SetInteractable(viewMoveTireBT.get(), interactable && !carOnly);
    SetInteractable(viewMoveSmokeBT.get(), interactable && !carOnly);
}

void CamGarage::ChangeTire(int tire) {
    CarInfo* car = ShownCar();
    if (!car) return;
    const std::string path = "tire/Tire" + std::to_string(tire);
    // A number with no model keeps the fitted tyres rather than leaving bare wheels.
    if (!engine::Resources::HasPrefab(path)) {
        engine::Debug::LogWarning("garage: no tyre model " + path + "; the fitted tyres stay");
        return;
    }
    for (const auto& anchor : car->wheels) {
        if (!anchor) continue;
        for (engine::Transform* child : anchor->children()) {
            // A child already on its way out may still be listed, so it is not destroyed twice.
            if (!child->gameObject()->destroyRequested()) Destroy(child->gameObject());
        }
        engine::GameObject* fitted = engine::Resources::Instantiate(
            path, anchor->position(), anchor->rotation(), anchor.get());
        // Wheels on the positive x side get the model mirrored, so that both sides face outwards
        // from one prefab.
        if (!fitted || anchor->localPosition().x <= 0.0f) continue;
        engine::Vector3 scale = fitted->transform()->localScale();
        scale.x = -scale.x;
        fitted->transform()->SetLocalScale(scale);
    }
}

// The shown car wears its own paint and reflection; only a car the player may drive becomes the
// city's reflection choice, so browsing a locked car changes nothing outside the garage.
void CamGarage::SetMainTexture() {
    CarInfo* car = ShownCar();
    engine::Material* body = car ? car->BodyMaterial() : nullptr;
    if (!body) return;
    auto fallback = car->MainTexture ? car->MainTexture->mainTexture() : nullptr;
    // Apply runs in every build; the debug flag only decides whether its success is logged.
    if (PaintFile::Apply(*body, car->ID, std::move(fallback)) && Config::DEBUG)
        Utils::Log("Load texture from Disk");
    const int style = engine::PlayerPrefs::GetInt(PrefKeys::RendererOf(car->ID), 0);
    if (ShownLock().available()) {
        Config::RENDERER = style;
        PrefKeys::renderer.Set(style);
        engine::PlayerPrefs::Save();
    }
    const std::string cube = "renderer/cuberenderer" + std::to_string(style);
    // If the cubemap does not load, the body keeps the reflection it has.
    if (auto reflection = engine::Resources::Load<engine::Cubemap>(cube))
        body->SetTexture("_Cube", std::move(reflection));
}

void CamGarage::RefreshCoinUI() {
    SetText(CoinsUI.get(), Utils::FormatSpaceNumber(Config::COINS));
}

// ---- unlocks -------------------------------------------------------------------------------

// The flag, the choice and the payment reach the store in one save: a kill between two saves
// would hand out a car for nothing.
void CamGarage::GrantShownCar(const char* by, int price) {
    const CarInfo* car = ShownCar();
    engine::PlayerPrefs::SetInt(PrefKeys::Iap(car->ID), 1);
    ChooseCar(currentCar + 1);
    engine::PlayerPrefs::Save();
    GarageTrace::Unlock("car", currentCar + 1, by, price);
    // Comes last, as the new lock state depends on the flag set above.
    updateCarInfo();
}

void CamGarage::clickUnlockCar() {
    Play(audioClic.get());
    const CarInfo* car = ShownCar();
    // Only a car the coins can open: a stale button on an owned car must not charge again.
    if (!car || ShownLock().state != CarLock::State::Locked) return;
    if (Config::COINS < car->StarToUnlock) {
        GarageTrace::NoCoins("car", currentCar + 1, car->StarToUnlock);
        GarageMessage::Show(GarageTexts::CarNoCoins());
        // Too few coins: nothing is charged and the panel with the free way to unlock opens
        // instead.
        SetShown(FreeclickUnlockCarpanel.get(), true);
        return;
    }
    Config::COINS -= car->StarToUnlock;
    // Only set here; the save inside GrantShownCar writes the payment together with the car.
    PrefKeys::coins.Set(Config::COINS);
    RefreshCoinUI();
    GrantShownCar("coins", car->StarToUnlock);
    GarageMessage::Show(GarageTexts::CarUnlocked());
    Play(audioIAP.get());
}

// The video pays for the car shown when it was asked for, whatever is shown when it ends; with
// the garage gone the flag is still saved.
void CamGarage::FreeclickUnlockCar() {
    const CarInfo* car = ShownCar();
    if (!car || ShownLock().state != CarLock::State::Locked) return;
    // Slot and id are copied into the callback because the carousel, or the whole garage, may have
    // changed by the time it runs.
    const int slot = currentCar;
    const std::string id = car->ID;
    RewardedOffer::Request(RewardedOffer::car, [slot, id] {
        // A car unlocked by other means in the meantime is not granted again.
        if (engine::PlayerPrefs::GetInt(PrefKeys::Iap(id), 0) == 1) return;
        CamGarage* garage = Instance.get();
        if (garage && garage->currentCar == slot) {
            garage->RefreshCoinUI();
            garage->GrantShownCar("video", 0);
            SetShown(garage->FreeclickUnlockCarpanel.get(), false);
            return;
        }
        // The garage is gone or shows another car: the unlock is stored, but the player's chosen
        // car stays as it is.
        engine::PlayerPrefs::SetInt(PrefKeys::Iap(id), 1);
        engine::PlayerPrefs::Save();
        GarageTrace::Unlock("car", slot + 1, "video", 0);
        RewardedOffer::Granted();
    });
}

void CamGarage::getrendomcar() {
    RandomCar::Offer();
}

void CamGarage::getcoinreward() {
    RewardedOffer::Request(RewardedOffer::garageCoins,
                           [] { RewardedOffer::PayCoins(RewardedOffer::garageCoins, coinReward); });
}

void CamGarage::UnlockCar() {
    getrendomcar();
    // Refreshes the buttons in case the offer changed the shown car's lock.
    updateCarInfo();
}

void CamGarage::OnClickRate() {
    // Rating counts once; the flag is saved at once so that a restart does not bring it back.
    if (PrefKeys::already_rate.Get() != 0) return;
    PrefKeys::already_rate.Set(1);
    engine::PlayerPrefs::Save();
    RefreshCoinUI();
    Play(audioIAP.get());
    SelectCustumView(0);
}

// ---- leaving -------------------------------------------------------------------------------

void CamGarage::clickBack(int forceDirectPlay) {
    // Happens on every press of back, also when it only returns to the car view.
    if (FreeGetReward* offers = FreeGetReward::Instance.get()) offers->FreeGetCoin();
    // From any other view back leads to the car view first; only from there does it leave the
    // garage.
    if (StepView != 0) {
        SelectCustumView(0);
        return;
    }
    Leave(forceDirectPlay);
}

void CamGarage::Leave(int forceDirectPlay) {
    // The position is stored only while the music plays, so muted or stopped music keeps the last
    // one.
    if (engine::AudioSource* source = music.get(); source && source->isPlaying()) {
        Config::AudioTime = source->time();
        source->Stop();
    }
    Config::DirectStartGame = forceDirectPlay == 1;
    engine::SceneManager::LoadScene("Menu");
}

// ---- views ---------------------------------------------------------------------------------

void CamGarage::SelectCustumView(int step) {
    Report(5);
    // Choosing the current view again must not restart the camera move or switch its buttons off.
    if (step == StepView) return;
    Play(audioClic.get());
    Play(audioViewMove.get());
    const int from = StepView;
    StepView = step;
    // However the paint view is left, its engine stops: presses in another view would stamp
    // the hidden canvas.
    if (from == 4 && myPainter) myPainter->EndPaint();
    for (auto* canvas :
         {CanvasCAR.get(), CanvasTIRE.get(), CanvasSMOKE.get(), CanvasBUY.get(), CanvasADS.get()})
        SetShown(canvas, false);
    SetShown(CanvasMenu.get(), true);
    orbit.BeginMove(*transform());
    // The buttons stay off during the move. StepCamera turns them on again on arrival, and view 0
    // leaves it to updateCarInfo, which knows the lock.
    SetViewButtons(false);
    ActiveSmokeColor(false);
    ChangeSmokeColor(Config::COLORSMOKE);
    // Puts the saved tyres back, whatever set was on the wheels in the view being left.
    ChangeTire(Config::TIRE);
    engine::Trace::Emit("view").Int("view", step);
    switch (step) {
        case 0:
            orbit.distance = GarageOrbit::DistanceDefault;
            // Returns to the orbit angles kept in lastrotateView.
            orbit.rotateView = orbit.lastrotateView;
            updateCarInfo();
            SetShown(CanvasCAR.get(), true);
            break;
        case 1:
            SetShown(CanvasTIRE.get(), true);
            break;
        case 2:
            SetShown(CanvasSMOKE.get(), true);
            // Emission goes on only here, after the switch-off above, so every other view is free
            // of smoke.
            ActiveSmokeColor(true);
            PlaceSmoke();
            break;
        case 3:
            SetShown(CanvasBUY.get(), true);
            break;
        // The paint view, number 4, lands here and shows none of the five canvases.
        default:
            break;
    }
}

void CamGarage::StepCamera(float dt) {
    engine::Transform& camera = *transform();
    // The car and paint views circle the car; the others glide to a fixed anchor and look at its
    // target.
    if (StepView == 0 || StepView == 4) {
        orbit.StepOrbit(camera, StepView, dt, dragging_);
        return;
    }
    const engine::Transform* anchors[][2] = {{CustumView_Tire.get(), CustumView_TireLook.get()},
                                             {CustumView_Smoke.get(), CustumView_SmokeLook.get()},
                                             {CustumView_Buy.get(), CustumView_BuyLook.get()}};
    // View 1 uses row 0, so the rows must stay in view order: tyres, smoke, shop.
    const auto& [anchor, look] = anchors[StepView - 1];
    if (!anchor || !look) return;
    // On arrival the buttons work again; in the shop view, 3, only the one back to the car.
    if (orbit.StepToAnchor(camera, dt, anchor->position(), look->position()))
        SetViewButtons(true, StepView == 3);
}

void CamGarage::StepDrag() {
    const bool orbiting = StepView == 0 || StepView == 4;
    if (pointer_.pressed() && orbiting) dragging_ = true;
    // A missed release also ends the drag, as soon as the pointer is no longer held.
    if (pointer_.released() || !pointer_.held()) dragging_ = false;
    const bool painting = myPainter && myPainter->painting();
    // The press frame only begins the drag, since the step from the pointer's previous position is
    // not part of it. While a brush is painting, the same movement must not turn the car.
    if (!dragging_ || pointer_.pressed() || !orbiting || (StepView == 4 && painting)) return;
    const engine::Vector2 d = pointer_.position() - pointer_.previous();
    // Moving 10 pixels along x passes 1.0 as the second angle; 10 along y passes -0.5 as the
    // first.
    orbit.RotateView(-0.05f * d.y, 0.1f * d.x, StepView);
}

void CamGarage::ActiveSmokeColor(bool yes) {
    if (yes) {
        smoke.Start();
        Play(audioSkidmark.get());
    } else {
        // The skid sound is not cut here; StepSmoke stops it when the smoke reports its end.
        smoke.Stop();
    }
    for (const auto& system : SmokeParticles) Utils::EnableEmission(system.get(), yes);
}

void CamGarage::ChangeSmokeColor(const engine::Color& c) {
    // Each system varies between the chosen colour and a darker shade of it.
    for (const auto& system : SmokeParticles)
        Utils::RandomFrom2Color(system.get(), c, Utils::DarkFromColor(c, 0.35f));
}

void CamGarage::PlaceSmoke() {
    const CarInfo* car = ShownCar();
    if (!car) return;
    for (int i = 0; i < 2; ++i) {
        // Wheels 2 and 3 smoke, the same pair that StepSmoke spins. Emitters sit 0.2 behind the
        // wheel along world z.
        engine::Transform* wheel = car->wheels[2 + i].get();
        if (SmokeParticles[i] && wheel)
            SmokeParticles[i]->transform()->SetPosition(wheel->position() +
                                                        engine::Vector3(0.0f, 0.0f, -0.2f));
    }
}

void CamGarage::StepSmoke(float dt) {
    bool stopped = false;
    const float turn = smoke.Step(dt, stopped);
    engine::AudioSource* skid = audioSkidmark.get();
    // Checked before the early return below, because the step that ends the spin may give no turn.
    if (stopped && skid) skid->Stop();
    if (turn <= 0.0f) return;
    if (skid) skid->SetVolume(smoke.skidVolume());
    const CarInfo* car = ShownCar();
    if (!car) return;
    for (int i = 2; i < 4; ++i) {
        if (car->wheels[i]) car->wheels[i]->Rotate(engine::Vector3(turn, 0.0f, 0.0f));
    }
}

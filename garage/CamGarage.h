#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/CarLock.h"
#include "garage/GarageOrbit.h"
#include "garage/GaragePointer.h"
#include "garage/SmokeShow.h"

class CarInfo;
class PaintMenu;

// The garage's controller, on its camera: the carousel of the ten cars with their bars and
// locks, the three ways to unlock a car (coins, a rewarded video, waiting), the shown car's tyres
// and body, the five views with the orbiting camera and the smoke show, and the two exits.
class CamGarage : public engine::Behaviour {
public:
    static inline engine::Ref<CamGarage> Instance;
    static constexpr int kSlots = 10;
    static constexpr float Speed = 10.0f;  // of the swap animation, per second
    static constexpr int coinReward = 2000;
    static constexpr int ExecutionOrder = 100;  // after the widgets it finds

    // The cars: slot i holds car i + 1, loaded into `carsRoot` when first needed.
    std::array<engine::Ref<engine::GameObject>, kSlots> allCars;
    engine::Ref<engine::Transform> carsRoot;
    std::array<engine::Ref<engine::Image>, kSlots> allPoints;
    std::shared_ptr<engine::Sprite> pointOn, pointOff;
    engine::Ref<engine::Image> progressAcc, progressSpeed, progressHand;  // filled 0..100 %
    engine::Ref<engine::Text> txtStarU, txtTimeUnlock, CoinsUI;
    engine::Ref<engine::GameObject> gameobjectLock, gameobjectLockTime, btPLAY, btUNLOCK;
    engine::Ref<engine::GameObject> FreeclickUnlockCarpanel, FPS;
    engine::Ref<engine::AudioSource> audioClic, audioIAP, music;
    engine::Ref<PaintMenu> myPainter;

    // Views.
    engine::Ref<engine::GameObject> CanvasCAR, CanvasTIRE, CanvasSMOKE, CanvasBUY, CanvasADS,
        CanvasMenu;
    engine::Ref<engine::Button> viewMoveCarBT, viewMoveTireBT, viewMoveSmokeBT;
    engine::Ref<engine::Transform> CustumView_Tire, CustumView_TireLook, CustumView_Smoke,
        CustumView_SmokeLook, CustumView_Buy, CustumView_BuyLook;
    std::array<engine::Ref<engine::ParticleSystem>, 2> SmokeParticles;
    engine::Ref<engine::AudioSource> audioViewMove, audioSkidmark;

    int currentCar = 0;
    int carStep = 0;  // 0 idle, 1 to the previous car, 2 to the next
    float carCountScale = 0.0f;
    double TimeFirstLaunch = 0.0;
    double TimeLeft = 0.0;
    bool CalculUnlockTime = false;
    float tmpCountSec = 0.0f;
    int StepView = 0;  // 0 car, 1 tyres, 2 smoke, 3 shop, 4 paint
    GarageOrbit orbit;
    SmokeShow smoke;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void PreviousCar();
    void NextCar();
    void clickUnlockCar();
    void FreeclickUnlockCar();
    void getrendomcar();
    void getcoinreward();
    void UnlockCar();
    void clickBack(int forceDirectPlay);
    void ChangeTire(int tire);
    void RefreshCoinUI();
    void updateCarInfo();
    void SetMainTexture();
    void OnClickRate();
    void SelectCustumView(int step);
    void ChangeSmokeColor(const engine::Color& c);
    void ActiveSmokeColor(bool yes);

    // The car on the turntable, or null before it has loaded.
    CarInfo* ShownCar() const;
    CarLock ShownLock() const;

private:
    static void Report(int state);
    static bool SetShown(engine::GameObject* object, bool shown);
    engine::GameObject* LoadSlot(int slot);
    void LoadOtherCars();
    engine::Coroutine LoadLater();
    void MoveCarousel(int direction);
    void StepSwap(float dt);
    void StepCountdown(float dt);
    void ShowLock(const CarLock& lock);
    void SetViewButtons(bool interactable, bool carOnly = false);
    void ChooseCar(int number);
    void GrantShownCar(const char* by, int price);
    void StepCamera(float dt);
    void StepDrag();
    void StepSmoke(float dt);
    void PlaceSmoke();
    void Leave(int forceDirectPlay);

    int leavingCar_ = -1;  // the slot a swap shrinks away
    bool dragging_ = false;
    GaragePointer pointer_;
};

#pragma once
// The front-camera overlay service. Opening the camera (permission, feed, fit) comes with the device
// layer; for now Init only records the request, and TurnOff does what turning off always does.
#include "engine/core/GameObject.h"

class DeviceCamera : public engine::Behaviour {
public:
    bool isNotCamFace = false;  // the back camera is chosen
    bool isOpenCamera = false;  // the camera is on
    int initCount = 0;          // requests to open the camera so far

    void Init();
    // Off: the flag, the controller's TurnOnCam and the picture.
    void TurnOff();
    void ChangeCam() {}
};

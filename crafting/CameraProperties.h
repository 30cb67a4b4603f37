// CameraProperties: a lens setting for a viewpoint, applied by CameraSmoothPropertyChanger.
#pragma once

namespace voralind {

class CameraProperties {
public:
    explicit CameraProperties(float fieldOfView = 60.0f) : fieldOfView(fieldOfView) {}

    float FieldOfView() const { return fieldOfView; } // vertical, degrees

private:
    float fieldOfView;
};

} // namespace voralind

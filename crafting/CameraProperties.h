// CameraProperties: a lens setting for a viewpoint, applied by CameraSmoothPropertyChanger.
#pragma once

namespace voralind {

class CameraProperties {
public:
    CameraProperties() = default;
    explicit CameraProperties(float fieldOfView) : fieldOfView(fieldOfView) {}

    float FieldOfView() const { return fieldOfView; } // vertical, degrees

private:
    float fieldOfView = 60.0f;
};

} // namespace voralind

// The orbit camera around the centre of the cube; angles in radians.
#pragma once

#include <cstdint>

struct vexil_cam_record {
    float yaw, pitch;
    float yaw_target, pitch_target;
    float roll_target, roll;
    float dist, dist_target;
    float smooth;
    float offset_x, offset_y, offset_z;
    float orbit_x, orbit_y, orbit_z;
};

extern vexil_cam_record vexil_cam;

void vexil_cam_set(float x, float y, float z, float yaw, float pitch, float dist, uint8_t smooth);
void vexil_cam_update();

// Turns the record into the modelview transform (after glLoadIdentity): the
// eye at distance dist from the origin, looking at it, banked by roll.
void vexil_cam_apply();

#pragma once

// Registers the garage scene "Garage" with its resources (the garage's car models). Call once
// per process after the world's content, whose car models it extends.
void RegisterGarageSceneContent();

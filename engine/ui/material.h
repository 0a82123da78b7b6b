#pragma once
// The canvas graphics draw with the render layer's materials.

#include "engine/render/material.h"

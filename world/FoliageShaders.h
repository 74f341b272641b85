// The foliage's own shaders, one pass each: "Crop" (alpha-tested, unblended,
// two-sided, lit plants: shader texture 0 times the lit diffuse colour, the
// material's ambient and diffuse from shader colour 0, its emissive from the
// kernel's material) and "CropCloud" (the same with the projected texture
// of shader texture 4 through shader matrix 4 over it). Made by the first
// FolShadersCreate, released by the matching FolShadersRelease.
#pragma once

class SHADER1;

void FolShadersCreate();
void FolShadersRelease();
SHADER1 *FolShaderCrop();       // null while not created
SHADER1 *FolShaderCropCloud();

void FolCropPass();
void FolCropCloudPass();

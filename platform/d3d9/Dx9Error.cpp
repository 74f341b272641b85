/*
 * Turns a Direct3D result code into its symbolic name by searching a small fixed table from the
 * top.
 */
#include "platform/d3d9/Dx9Error.h"

namespace {
struct Dx9ErrorEntry {
  HRESULT code;
  const char *name;
};

const Dx9ErrorEntry kDx9Errors[] = {
    {D3D_OK, "D3D_OK"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA"},
    {D3DERR_WASSTILLDRAWING, "D3DERR_WASSTILLDRAWING"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_FAIL, "E_FAIL"},
};
}  // namespace

const char *Dx9ErrorName(HRESULT hr) {
  // The names are string literals, so the returned pointer stays valid for the whole run and the
  // caller must not free it.
  for (const Dx9ErrorEntry &e : kDx9Errors)
    if (e.code == hr)
      return e.name;
  return "Unknown";
}

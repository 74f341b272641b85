// Four floats r, g, b, a; also used as a rectangle x0, y0, x1, y1.
#pragma once

struct COLOR4F {
  float r, g, b, a;
  COLOR4F &Set(float first, float second, float third, float fourth) {
    r = first;
    g = second;
    b = third;
    a = fourth;
    return *this;
  }
};

#pragma once
// The input interface's conversion of the cursor position of request 6011
// from window client pixels to render resolution.
class InputMessage6011;

// When the request asks for scaling, converts its cursor position by the
// window size (10041) and the render size (10039), each 100 x 100 when the
// render interface does not answer: x = truncate(x / window width * render
// width), likewise y. A window width or height of 0 (the render interface
// has no renderer yet) leaves the position unscaled.
void ScaleCursorToRender(InputMessage6011& request);

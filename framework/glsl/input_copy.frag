#version 410 core
// Copies the visible part of the frame input into a past-frame slot, resampled to the slot's size:
// the slot covers 0..1 in uv whatever share of the host's texture the content fills.
uniform sampler2D inputTexture;
uniform vec2 maxUV;
in vec2 uv;
out vec4 fragColor;
void main()
{
	fragColor = texture( inputTexture, uv * maxUV );
}

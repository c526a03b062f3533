#version 410 core
// Copies `src` unchanged; the blit of the off-screen image relies on the target's linear
// filtering to scale it to the host viewport.
uniform sampler2D src;
in vec2 uv;
out vec4 fragColor;
void main()
{
	fragColor = texture( src, uv );
}

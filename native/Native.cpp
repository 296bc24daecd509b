// Stand-ins for the graphics library and the object runtime grow here.

#pragma once
// What the axes dialog sets on the graph: for each axis its range, its tick count and
// whether it is logarithmic, and whether the grid is drawn.
struct EixoGrafico {
    double minimo = 0;
    double maximo = 1;
    int marcas = 5;  // tick count of a linear axis
    bool logaritmico = false;
};

struct EixosGrafico {
    EixoGrafico x, y;
    bool grade = true;
};

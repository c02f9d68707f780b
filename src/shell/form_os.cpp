/*
 * Builds the service-order screen from its designer form, without added behaviour.
 */
#include "shell/form_os.h"

#include "ui_form_os.h"

Form_OS::Form_OS(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_OS>()) { ui->setupUi(this); }

Form_OS::~Form_OS() = default;
